// The edit dialog built from a configuration intent with every kind of
// parameter: titles in order, only what is changed comes back, and entity
// rows list suggestions and search results while keeping the current choice.
#include "platform/intents/Entity.h"
#include "platform/time/Time.h"
#include "shared/intents/CountdownConfigIntent.h"
#include "shared/intents/DualClockConfigIntent.h"
#include "shared/intents/WeatherConfigIntent.h"
#include "shared/intents/WorldClockConfigIntent.h"
#include "widgets/host/EditDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace plyx;
using intents::Json;
using intents::ParameterKind;

namespace {

QApplication& offscreenApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Cities : intents::EntityQuery {
    std::string typeDisplayName() const override { return "City"; }
    std::vector<intents::EntityDisplay> entitiesFor(const std::vector<std::string>&) const override { return {}; }
    std::vector<intents::EntityDisplay> entitiesMatching(const std::string& text) const override {
        if (text == "fail") throw std::runtime_error("offline");
        if (text == "to") return {{"Asia/Tokyo", "Tokyo"}, {"America/Toronto", "Toronto"}};
        return {};
    }
    std::vector<intents::EntityDisplay> suggestedEntities() const override { return {{"Europe/Paris", "Paris"}}; }
    std::optional<intents::EntityDisplay> defaultResult() const override { return std::nullopt; }
};

const intents::IntentDescriptor& everyKind() {
    using P = intents::ParameterDescriptor;
    static const intents::IntentDescriptor d{
        "EveryKindIntent",
        "Every kind",
        {P{"label", "Label", ParameterKind::string, "Home"},
         P{"count", "Count", ParameterKind::integer, 3},
         P{"showSeconds", "Show Seconds", ParameterKind::boolean, false},
         P{"target", "Target Date", ParameterKind::date, nullptr, {}, {}, true},
         P{"tone", "Tone", ParameterKind::enumeration, "dark", {{"light", "Light"}, {"dark", "Dark"}}, "Tone"},
         P{"city", "City", ParameterKind::entity, nullptr, {}, "City", true, std::make_shared<Cities>()}}};
    return d;
}

bool settled(host::EditDialog& d) {
    return QTest::qWaitFor([&] { return !d.isSearching("city"); }, 10000);
}

} // namespace

TEST(EditDialog, ShowsTheTitlesInOrderAndGivesBackOnlyWhatIsChanged) {
    offscreenApp();
    host::EditDialog dialog(everyKind(), Json::object());
    EXPECT_EQ(dialog.titles(), (QStringList{"Label", "Count", "Show Seconds", "Target Date", "Tone", "City"}));
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog.listed("city"), (QStringList{"Default", "Paris"})) << "none, then the suggestions";
    EXPECT_EQ(dialog.shownTitle("city"), "Default") << "an unset city is not shown as the first suggestion";
    EXPECT_EQ(dialog.values(), Json::object()) << "nothing touched, nothing stored: every key keeps its default";

    // Entered values, through the rows' own widgets.
    auto* label = dialog.findChildren<QLineEdit*>().at(0);
    label->setText("Office");
    dialog.findChild<QSpinBox*>()->setValue(7);
    auto boxes = dialog.findChildren<QCheckBox*>();
    boxes.at(0)->setChecked(true);                      // Show Seconds
    boxes.at(1)->setChecked(false);                     // Target Date: not none
    dialog.findChild<QDateTimeEdit*>()->setDateTime(QDateTime::fromSecsSinceEpoch(978307200 + 86400, Qt::UTC));
    dialog.findChildren<QComboBox*>().at(0)->setCurrentIndex(0); // Light
    dialog.search("city", "to");
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog.listed("city"), (QStringList{"Default", "Tokyo", "Toronto"}));
    dialog.findChildren<QComboBox*>().at(1)->setCurrentIndex(2);

    const Json v = dialog.values();
    EXPECT_EQ(v, (Json{{"label", "Office"}, {"count", 7}, {"showSeconds", true}, {"target", 86400.0},
                       {"tone", "light"}, {"city", "America/Toronto"}}));
    EXPECT_TRUE(intents::Configuration::make(everyKind(), v)) << "what the dialog gives fits the intent";
}

TEST(EditDialog, ASearchThatFindsNothingKeepsTheChoice) {
    offscreenApp();
    const Json stored{{"city", "Europe/Paris"}, {"count", 5}};
    host::EditDialog dialog(everyKind(), stored);
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog.shownTitle("city"), "Paris") << "the stored identifier, titled by the query";
    for (const char* text : {"fail", "nowhere"}) {
        dialog.search("city", text);
        ASSERT_TRUE(settled(dialog));
        EXPECT_EQ(dialog.listed("city"), (QStringList{"Default", "Paris"})) << text;
        EXPECT_EQ(dialog.shownTitle("city"), "Paris") << text;
        EXPECT_TRUE(dialog.note("city").isEmpty()) << "cities have no words for an empty search";
    }
    EXPECT_EQ(dialog.values(), stored);

    // Back to none: stored as none, not as the suggestion.
    dialog.findChildren<QComboBox*>().at(1)->setCurrentIndex(0);
    EXPECT_EQ(dialog.values(), (Json{{"city", nullptr}, {"count", 5}}));
}

// The clock dialogs on a placement that never set a city: each city row
// names the zone its slot falls back to, "Done" stores nothing, and a city
// picked in one row is the only key stored.
TEST(EditDialog, ClockCitiesShowTheirFallbacksAndOnlyAPickIsStored) {
    offscreenApp();
    time::setCurrentZone("Europe/London");
    struct Case {
        const intents::IntentDescriptor* intent;
        std::vector<std::pair<std::string, QString>> shown;
    };
    const std::vector<Case> cases{
        {&WorldClockConfigIntent::descriptor(),
         {{"city1", "Default (London)"}, {"city2", "Default (New York)"}, {"city3", "Default (Tokyo)"}}},
        {&DualClockConfigIntent::descriptor(), {{"home", "Default (London)"}, {"away", "Default (Sydney)"}}},
    };
    for (const auto& c : cases) {
        host::EditDialog dialog(*c.intent, Json::object());
        for (const auto& [key, title] : c.shown) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching(key); }, 10000));
            EXPECT_EQ(dialog.shownTitle(key), title) << c.intent->type << " " << key;
        }
        EXPECT_EQ(dialog.values(), Json::object()) << c.intent->type;

        const std::string& picked = c.shown.back().first;
        dialog.search(picked, "Auckland");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching(picked); }, 10000));
        auto boxes = dialog.findChildren<QComboBox*>();
        QComboBox* box = boxes.at(int(c.shown.size()) - 1);
        box->setCurrentIndex(box->findText("Auckland"));
        EXPECT_EQ(dialog.values(), (Json{{picked, "Pacific/Auckland"}})) << c.intent->type;
    }
    const auto world = intents::Configuration::make(WorldClockConfigIntent::descriptor(), Json::object());
    EXPECT_EQ(WorldClockConfigIntent::from(*world).zones(),
              (std::vector<std::string>{"Europe/London", "America/New_York", "Asia/Tokyo"}))
        << "what the untouched dialog leaves is what the widget showed";
    time::setCurrentZone("UTC");
}

// The failed search's note wraps under the search row, inside the dialog's
// width: the dialog keeps its width and the search field its room, and gives
// the note's room back once it goes.
TEST(EditDialog, AnOfflinePlaceSearchSaysSoAndKeepsThePlace) {
    offscreenApp();
    ::setenv("PLYX_GEOCODING_URL", "http://127.0.0.1:9", 1); // nothing listens: as without a connection
    const Json stored{{"place", "Paris, FR|48.8566|2.3522"}};
    host::EditDialog dialog(WeatherConfigIntent::descriptor(), stored);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching("place"); }, 10000));
    EXPECT_EQ(dialog.shownTitle("place"), "Paris, FR");
    const auto fields = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 1);
    QLineEdit* field = fields.front();
    const int width = dialog.width(), fieldWidth = field->width(), height = dialog.height();

    dialog.search("place", "Berlin");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching("place"); }, 20000));
    EXPECT_EQ(dialog.note("place"), QString::fromUtf8("No places found \u2014 check the connection"));
    QTest::qWait(50); // the layout settles
    EXPECT_EQ(dialog.width(), width);
    EXPECT_EQ(field->width(), fieldWidth);
    auto* note = dialog.findChild<QLabel*>("note");
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());
    const QRect shown(note->mapTo(&dialog, QPoint(0, 0)), note->size());
    EXPECT_TRUE(dialog.rect().contains(shown)) << "the note lies inside the dialog";
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "and shows every line it wraps into";
    EXPECT_EQ(dialog.shownTitle("place"), "Paris, FR");
    EXPECT_EQ(dialog.values(), stored);

    // Clearing the field takes the note away, and the dialog gives its room
    // back: no blank gap stays where it was.
    ASSERT_GT(dialog.height(), height) << "the note took room";
    field->setText("Berlin");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching("place"); }, 20000));
    QTest::qWait(50); // the layout settles
    EXPECT_TRUE(dialog.note("place").isEmpty());
    EXPECT_EQ(dialog.height(), height);
    EXPECT_EQ(dialog.width(), width);
    ::unsetenv("PLYX_GEOCODING_URL");
}

// A stored value that no longer means anything here (a zone the zone data
// renamed, a place or a date brought from elsewhere) is the user's to keep:
// "Done" on a changed background takes the change and keeps that value.
TEST(EditDialog, AStoredValueNoLongerMeaningfulBlocksNoOtherChange) {
    offscreenApp();
    ::setenv("PLYX_GEOCODING_URL", "http://127.0.0.1:9", 1); // no place search leaves the machine
    struct Case {
        const intents::IntentDescriptor* intent;
        Json stored;
    };
    const Case cases[] = {
        {&WorldClockConfigIntent::descriptor(), Json{{"city2", "Mars/Olympus_Mons"}}},
        {&WeatherConfigIntent::descriptor(), Json{{"place", "Pole|95|10"}}},
        {&CountdownConfigIntent::descriptor(), Json{{"name", "Far"}, {"target", 1e12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent->type);
        ASSERT_FALSE(intents::Configuration::checked(*c.intent, c.stored)) << "a value no user could give now";
        host::EditDialog dialog(*c.intent, c.stored);
        for (const auto& p : c.intent->parameters)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching(p.key); }, 20000));
        QComboBox* surface = nullptr;
        for (auto* box : dialog.findChildren<QComboBox*>())
            if (box->findData("glass") >= 0) surface = box;
        ASSERT_NE(surface, nullptr);
        surface->setCurrentIndex(surface->findData("glass"));
        for (auto* b : dialog.findChildren<QPushButton*>())
            if (b->text() == "Done") b->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.findChild<QLabel*>("problem")->text().toStdString();
        Json expected = c.stored;
        expected["surface"] = "glass";
        EXPECT_EQ(dialog.values(), expected);
    }
    // The test's application lives to the process's end, so nothing else
    // waits for the default place's search: a search still running while the
    // process exits would meet its network library torn down.
    QThreadPool::globalInstance()->waitForDone();
    ::unsetenv("PLYX_GEOCODING_URL");
}
