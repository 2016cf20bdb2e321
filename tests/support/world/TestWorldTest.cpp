// What every test relies on without saying so: nothing real answers on its
// session bus, and text is measured in the faces the suite chose, whatever
// the machine has installed.
#include "platform/ui/Render.h"
#include "platform/ui/View.h"
#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/dump/DumpLines.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace plyx;

TEST(TestWorld, TheSessionBusStartsNoServiceByActivation) {
    ASSERT_FALSE(test::privateBusAddress().empty()) << "dbus-daemon could not be started";
    ui::ensureGuiApplication(); // the one application both tests here can share
    // A service installed where a session bus looks for the user's own, whose
    // program leaves a mark when it is started.
    const test::TempDir dir;
    const auto mark = dir.path() / "started";
    test::writeFile(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "dbus-1/services/org.plyx.test.Stub.service",
                    "[D-BUS Service]\nName=org.plyx.test.Stub\nExec=/bin/sh -c 'touch " + mark.string() + "'\n");

    auto call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "StartServiceByName");
    call << QStringLiteral("org.plyx.test.Stub") << 0u;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.ServiceUnknown") << reply.errorMessage().toStdString();
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(TestWorld, TheSystemFacesAreDejaVuWhateverTheMachineHas) {
    using ui::Font;
    using ui::FontDesign;
    using ui::FontWeight;
    struct Case {
        const char* name;
        Font system;
        Font chosen;
    };
    const Case cases[] = {
        {"sans-serif", Font::system(20), Font::custom("DejaVu Sans", 20)},
        {"sans-serif, medium (the labels' weight)", Font::system(20, FontWeight::medium),
         Font::custom("DejaVu Sans", 20)},
        {"sans-serif, black", Font::system(20, FontWeight::black), Font::custom("DejaVu Sans", 20, FontWeight::bold)},
        {"sans-serif, light (no light cut here)", Font::system(20, FontWeight::light),
         Font::custom("DejaVu Sans", 20)},
        {"monospaced", Font::system(20, FontWeight::regular, FontDesign::monospaced),
         Font::custom("DejaVu Sans Mono", 20)},
    };
    const std::string sample = "Hamburgefonstiv 0123 \u00b7 \u2014";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto system = test::ofKind(test::dumpLines(ui::Text(sample).font(c.system), {600, 100}), "Text");
        const auto chosen = test::ofKind(test::dumpLines(ui::Text(sample).font(c.chosen), {600, 100}), "Text");
        ASSERT_EQ(system.size(), 1u);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_DOUBLE_EQ(system[0].width, chosen[0].width);
        EXPECT_DOUBLE_EQ(system[0].height, chosen[0].height);
    }
}
