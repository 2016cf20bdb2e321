// Peripheral batteries from a fake UPower on the test's private bus (a mouse,
// a headset and a phone beside the computer's own power; none; no UPower at
// all), and the combining and naming rules of a read, as tables.
#include "shared/collectors/PeripheralBatteryPoller.h"

#include "FakeUPower.h"
#include "platform/system/PeripheralBatteries.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "shared/identity/AppIdentity.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"

#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace plyx {
namespace {

using Devices = std::vector<PowerSnapshot::Device>;
using nlohmann::json;

json section(json connected) { return json::array({{{"device_connected", std::move(connected)}}}); }

// Everything up to and including the last possessive prefix is dropped, so a name with two owners
// keeps only "Keyboard". Surrounding spaces and tabs are trimmed, a prefix with nothing after it
// leaves an empty name, and a name with no possessive passes through unchanged.
TEST(PeripheralBatteryRules, NamesDropTheOwnerPrefix) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann\u2019s Earbuds E3", "Earbuds E3"},
        {"Ann's Mouse", "Mouse"},
        {"Ann\u2019s Bob's Keyboard", "Keyboard"},
        {"Ann\u2019s ", ""},
        {"  Trackpad T1\t", "Trackpad T1"},
        {"Charles", "Charles"},
    };
    // Streaming the key names the failing input, since the loop hides which case broke.
    for (const auto& [key, name] : cases) EXPECT_EQ(PeripheralBatteryPoller::shortName(key), name) << key;
}

// Text is trimmed, and a trailing percent sign is optional. One leading sign is allowed, so "+5"
// gives 5 and "-3" gives -3, while "+-1" fails. There is no range check, so 120 stays 120, and
// decimals fail. JSON numbers count only when integral: 90.0 gives 90 and 90.5 gives nothing.
// Booleans, null and a null pointer give nothing.
TEST(PeripheralBatteryRules, PercentReadsTextsWithoutSignsAndIntegralNumbers) {
    const std::vector<std::pair<json, std::optional<std::int64_t>>> cases = {
        {"80%", 80}, {" 75 % ", 75}, {"+5", 5}, {"-3", -3}, {"120", 120}, {"abc%", std::nullopt},
        {"", std::nullopt}, {"%", std::nullopt}, {"+-1", std::nullopt}, {"7.5", std::nullopt},
        {90, 90}, {90.0, 90}, {90.5, std::nullopt}, {true, std::nullopt}, {nullptr, std::nullopt},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(PeripheralBatteryPoller::percent(&value), expected) << value;
    EXPECT_EQ(PeripheralBatteryPoller::percent(nullptr), std::nullopt);
}

// With both sides present the lower one is kept: 80 and 75 give 75. A case level adds a "<name>
// Case" entry. A lone left side is not a pair, so Pods falls back to its single level of 55 and
// Only Left yields nothing. The Main level wins over the plain one (20, not 99). Unreadable levels
// and non-object properties are dropped. The result comes out sorted by name.
TEST(PeripheralBatteryRules, PairsGiveTheirLowerSideAndTheirCaseOthersTheirSingleLevel) {
    const json read = section({
        {{"Ann\u2019s Buds", {{"device_batteryLevelLeft", "80%"}, {"device_batteryLevelRight", "75 %"}, {"device_batteryLevelCase", "40%"}}}},
        {{"Pods", {{"device_batteryLevelLeft", 80}, {"device_batteryLevel", "55%"}}}},
        {{"Only Left", {{"device_batteryLevelLeft", 30}}}},
        {{"Mouse", {{"device_batteryLevelMain", 20}, {"device_batteryLevel", 99}}}},
        {{"Keyboard", {{"device_batteryLevel", "x%"}}}},
        {{"Not properties", 5}},
    });
    EXPECT_EQ(PeripheralBatteryPoller::devices(read),
              (Devices{{"Buds", 75}, {"Buds Case", 40}, {"Mouse", 20}, {"Pods", 55}}));
    // Both an empty array and a device_connected that holds no device objects give an empty list.
    EXPECT_EQ(PeripheralBatteryPoller::devices(json::array()), Devices{});
    EXPECT_EQ(PeripheralBatteryPoller::devices(json::array({{{"device_connected", 3}}})), Devices{});
}

// Each test gets fresh storage and a reload listener. The listener records every reload, writing
// "all" for a reload of every kind.
class PeripheralBatteries : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::privateBusAddress().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
        test::coreApp();
        AppIdentity::configurePlatform(AppIdentity::Program::application);
        reloads_ = std::make_unique<widgetkit::WidgetReloadListener>(
            [this](const std::optional<std::string>& kind) { heard_.push_back(kind.value_or("all")); });
        // The listener must be listening before any poll, or the reloads that pollOnce counts
        // would be missed.
        ASSERT_TRUE(reloads_->isListening());
    }
    // The poller reading UPower on the private bus, standing in for the system bus.
    static PeripheralBatteryPoller::Reader reader() {
        // The reader is given a connection factory instead of a connection. Here it points at the
        // private bus under its own connection name.
        return PeripheralBatteryPoller::upowerOn([] {
            return QDBusConnection::connectToBus(QString::fromStdString(test::privateBusAddress()), "upower-client");
        });
    }
    // One poll to its end, and the four reloads after it.
    void pollOnce(PeripheralBatteryPoller& poller) {
        // Clearing first means only this poll's reloads are counted against the four expected.
        heard_.clear();
        bool done = false;
        auto c = QObject::connect(&poller, &PeripheralBatteryPoller::polled, [&] { done = true; });
        poller.poll();
        // The poll counts as finished only once both the polled signal and all four reloads have
        // arrived. The reloads travel over the bus and may trail the signal.
        ASSERT_TRUE(test::spinUntil([&] { return done && heard_.size() == 4; }));
        // The lambda captures the local done by reference, so it must be disconnected before this
        // function returns, or a later poll would write through a dangling reference.
        QObject::disconnect(c);
        EXPECT_EQ(heard_, (std::vector<std::string>{"plyx.battery.devices", "plyx.battery.ring", "plyx.battery.percent",
                                                    "plyx.battery.log"}));
    }
    static std::optional<Devices> stored() { return SharedStorage::read<Devices>(StorageKeys::btBatteries); }

    test::FreshStorage storage_;
    std::vector<std::string> heard_;
    std::unique_ptr<widgetkit::WidgetReloadListener> reloads_;
};

// The two entries flagged true are the computer's own power and must not appear. The entry with an
// empty model is still named, "Keyboard" here. Fractional levels are cut to whole numbers (42.4 is
// stored as 42), and the stored list is sorted by short name.
TEST_F(PeripheralBatteries, UPowerListsPeripheralsButNotTheComputersOwnPower) {
    test::FakeUPower upower(test::privateBusAddress(), {
                                                           {1, "", 0, true},                  // line power
                                                           {2, "Laptop Battery", 64, true},   // the computer's own
                                                           {5, "Ann\u2019s Trackpad T1", 57, false},
                                                           {17, "Headphones H4", 80, false},
                                                           {8, "Phone P7", 42.4, false},
                                                           {6, "", 30, false},                // no model name
                                                       });
    ASSERT_TRUE(upower.isRegistered());
    // The read blocks on its own thread while spinUntil keeps this thread's event loop running.
    auto read = QtConcurrent::run([] {
        return system::readPeripheralBatteries(
            QDBusConnection::connectToBus(QString::fromStdString(test::privateBusAddress()), "upower-reader"));
    });
    ASSERT_TRUE(test::spinUntil([&] { return read.isFinished(); }));
    const auto batteries = read.result();
    ASSERT_TRUE(batteries);
    std::vector<std::string> names;
    for (const auto& b : *batteries) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann\u2019s Trackpad T1", "Headphones H4", "Phone P7", "Keyboard"}));

    PeripheralBatteryPoller poller(reader());
    pollOnce(poller);
    EXPECT_EQ(stored(), (Devices{{"Headphones H4", 80}, {"Keyboard", 30}, {"Phone P7", 42}, {"Trackpad T1", 57}}));
}

// The old Mouse list must be replaced. The raw "[]" shows an empty list is written rather than the
// key being left or removed.
TEST_F(PeripheralBatteries, UPowerWithoutPeripheralsStoresAnEmptyList) {
    SharedStorage::write(StorageKeys::btBatteries, Devices{{"Mouse", 50}});
    test::FakeUPower upower(test::privateBusAddress(), {{2, "Laptop Battery", 64, true}});
    ASSERT_TRUE(upower.isRegistered());
    PeripheralBatteryPoller poller(reader());
    pollOnce(poller);
    EXPECT_EQ(stored(), Devices{});
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::btBatteries), "[]");
}

// With no UPower registered the read fails, yet pollOnce still requires all four reloads.
TEST_F(PeripheralBatteries, AFailedReadKeepsTheStoredListAndStillReloads) {
    SharedStorage::write(StorageKeys::btBatteries, Devices{{"Mouse", 50}});
    PeripheralBatteryPoller poller(reader());  // no UPower on the bus
    pollOnce(poller);
    EXPECT_EQ(stored(), (Devices{{"Mouse", 50}}));
}

// The reader spins until it is released, so the first read is still running when start is called
// again and when poll ticks.
TEST_F(PeripheralBatteries, OnePollRunsAtATime) {
    std::atomic<int> reads{0};
    std::atomic<bool> release{false};
    PeripheralBatteryPoller poller([&]() -> std::optional<json> {
        ++reads;
        while (!release) QThread::yieldCurrentThread();
        return section({{{"Mouse", {{"device_batteryLevel", 10}}}}});
    });
    bool done = false;
    QObject::connect(&poller, &PeripheralBatteryPoller::polled, [&] { done = true; });
    poller.start();
    poller.start();  // a second start adds no timer and no poll
    poller.poll();   // a tick while the first read runs
    EXPECT_TRUE(poller.isPolling());
    EXPECT_EQ(poller.findChildren<QTimer*>().size(), 1u);
    release = true;
    ASSERT_TRUE(test::spinUntil([&] { return done; }));
    // Only one read ever ran, and its result was stored once it was released.
    EXPECT_EQ(reads.load(), 1);
    EXPECT_FALSE(poller.isPolling());
    EXPECT_EQ(stored(), (Devices{{"Mouse", 10}}));
}

} // namespace
} // namespace plyx
