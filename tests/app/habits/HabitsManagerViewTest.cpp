// The habits sheet on an offscreen display: adding, checking in and deleting
// through its controls, the list as stored in the shared suite, check-ins the
// widget makes while the sheet is open, and the reloads heard on the bus.
#include "app/habits/HabitsManagerView.h"

#include "app/habits/HabitCheckButton.h"
#include "app/sheets/ElidedLabel.h"
#include "app/sheets/SheetParts.h"
#include "shared/foundation/PlyxTokens.h"
#include "shared/intents/InteractiveIntents.h"
#include "shared/models/HabitItem.h"
#include "shared/storage/SharedStorage.h"
#include "shared/stores/ExtrasStore.h"
#include "tests/app/sheets/SheetHarness.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace plyx {
namespace {

// The fake clock starts here, so "today" is the same fixed date in every test, the one the
// check-in sets below expect.
const Date kNoon = Date::fromUnix(1778155200);  // 2026-05-07T12:00:00Z
// The single reload each stored change must announce on the bus, checked after every write with
// reloads.take(1).
const std::vector<std::string> kReload{"plyx.habits.week"};

// Another program in the middle of writing the suite: it holds the write
// lock (readers go on) until destroyed.
class SuiteWriter {
public:
    // BEGIN IMMEDIATE takes the write lock at once, and the insert into the suite's kv table makes
    // it a real write. Other connections can still read, but their writes fail until ROLLBACK. If
    // opening or the statement fails, the test is marked failed but goes on.
    explicit SuiteWriter(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv (key, value) VALUES ('busy', 1)", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot take the write lock: " << sqlite3_errmsg(db_);
    }
    // The rollback removes the 'busy' row and frees the lock, leaving the suite as it was before
    // the writer.
    ~SuiteWriter() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Only the names, in stored order, so lists compare without their random ids.
std::vector<std::string> names(const std::vector<HabitItem>& list) {
    std::vector<std::string> out;
    for (const auto& h : list) out.push_back(h.name);
    return out;
}

class HabitsManagerTest : public ::testing::Test {
protected:
    // A widgets application has to exist before any view is built.
    HabitsManagerTest() { test::widgetsApp(); }

    // Controls are found by object name and dereferenced as found, so each name here has to match
    // the one the view sets.
    static QLineEdit& name(HabitsManagerView& v) { return *v.findChild<QLineEdit*>("name"); }
    static QPushButton& addButton(HabitsManagerView& v) { return *v.findChild<QPushButton*>("add"); }
    static QList<QWidget*> rows(HabitsManagerView& v) { return test::sheetRows(v, "habitRow"); }
    static QString rowName(QWidget* row) { return row->findChild<QLabel*>("habitName")->text(); }
    static HabitCheckButton& check(QWidget* row) { return *row->findChild<HabitCheckButton*>("checkIn"); }
    static QToolButton& trash(QWidget* row) { return *row->findChild<QToolButton*>("delete"); }
    static QLabel* emptyText(HabitsManagerView& v) { return test::sheetEmptyText(v); }
    // A suite with no habits key reads as an empty list here. ExtrasStore::habits() itself gives
    // no value in that case, which one test checks.
    static std::vector<HabitItem> stored() { return ExtrasStore::habits().value_or(std::vector<HabitItem>{}); }
    // On failure, ASSERT inside a void helper ends only the helper, not the test.
    static void store(const std::vector<HabitItem>& list) { ASSERT_TRUE(SharedStorage::write(StorageKeys::habits, list)); }
    // Return is pressed in the field, not on the add button, so the field's own key handling is
    // what adds.
    static void type(HabitsManagerView& v, const QString& text) {
        name(v).setText(text);
        QTest::keyClick(&name(v), Qt::Key_Return);
    }

    // Fields are built in order: fresh storage first, then the clock at kNoon, then the bus
    // listener.
    test::FreshStorage storage;
    test::FakeClock clock{kNoon};
    test::ReloadLog reloads;
};

TEST_F(HabitsManagerTest, WithNothingStoredTheSamplesShowAndTheFirstAddStoresThemWithTheNewHabit) {
    ASSERT_TRUE(reloads.listening()) << "no private bus";
    HabitsManagerView sheet;
    sheet.show();
    // With no habits key stored, the sheet shows the three samples.
    ASSERT_EQ(rows(sheet).size(), 3);
    EXPECT_EQ(rowName(rows(sheet)[2]), "No sugar");

    // The spaces and tabs around the name are trimmed before it is stored.
    name(sheet).setText(" \tStretch\t ");
    ASSERT_TRUE(addButton(sheet).isEnabled());
    QTest::mouseClick(&addButton(sheet), Qt::LeftButton);
    // The first add stores the samples together with the new habit and keeps the samples' ids.
    EXPECT_EQ(names(stored()), (std::vector<std::string>{"Run", "Read", "No sugar", "Stretch"}));
    EXPECT_EQ(stored()[0].id, HabitItem::samples()[0].id);
    EXPECT_TRUE(stored()[3].checkins.empty());
    EXPECT_TRUE(name(sheet).text().isEmpty());
    EXPECT_FALSE(addButton(sheet).isEnabled());
    ASSERT_EQ(rows(sheet).size(), 4);
    EXPECT_EQ(rowName(rows(sheet)[3]), "Stretch");
    EXPECT_EQ(reloads.take(1), kReload);
    // Storing the samples and the new habit together still gives one reload, not two.
    EXPECT_EQ(reloads.nothingMore(), std::vector<std::string>{}) << "reloaded once";

    // The same name again is a habit of its own; Return in the field adds it
    // and leaves the sheet open.
    type(sheet, "Stretch");
    // A duplicate name is accepted and gets a fresh id.
    ASSERT_EQ(stored().size(), 5u);
    EXPECT_EQ(stored()[4].name, "Stretch");
    EXPECT_NE(stored()[4].id, stored()[3].id);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(reloads.take(1), kReload);
}

// Opened and typed into as a person does: keys go to whatever has the focus,
// so the name field must have it when the sheet opens, and Return there adds
// the habit instead of pressing "Done".
TEST_F(HabitsManagerTest, OpenedAndTypedIntoItAddsTheHabitOnReturnAndStaysOpen) {
    HabitsManagerView sheet;
    sheet.show();
    // The window has to be active for key events sent to it to reach the focused widget.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QWindow* window = sheet.windowHandle();
    // Keys go to the window, not the field, so they land wherever the sheet put the focus.
    for (const char c : std::string("Swim")) QTest::keyClick(window, c);
    EXPECT_EQ(name(sheet).text(), "Swim") << "typing reaches the field";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(names(stored()), (std::vector<std::string>{"Run", "Read", "No sugar", "Swim"}));
    EXPECT_TRUE(sheet.isVisible());
    // Rejected is the result a dialog has until it is accepted, so this shows Return did not
    // accept it.
    EXPECT_EQ(sheet.result(), int(QDialog::Rejected)) << "Done was not pressed";
    EXPECT_TRUE(name(sheet).text().isEmpty());
    EXPECT_TRUE(name(sheet).hasFocus()) << "ready for the next habit";
}

// A name of 200 characters keeps to its row: it is cut with an ellipsis and
// every row's check-in and delete buttons stay whole inside the sheet.
TEST_F(HabitsManagerTest, ALongNameIsCutAndEveryRowKeepsItsButtonsInTheSheet) {
    // The 33-character phrase taken seven times is 231 characters, so left(200) gives exactly 200.
    const QString longName = QString("Practise the cello scales slowly ").repeated(7).left(200);
    store({HabitItem{Uuid::random(), longName.toStdString(), {}}, HabitItem{Uuid::random(), "Run", {}}});
    HabitsManagerView sheet;
    sheet.show();
    // Layout has to finish before any geometry is read.
    test::settle();
    const QRect inside = sheet.rect();
    const auto all = rows(sheet);
    ASSERT_EQ(all.size(), 2);
    for (QWidget* row : all) {
        for (QWidget* button : {static_cast<QWidget*>(&check(row)), static_cast<QWidget*>(&trash(row))}) {
            // The button's own rectangle mapped into the sheet's coordinates. A visible region
            // equal to its rect means no parent clips any part of it.
            const QRect at(button->mapTo(&sheet, QPoint(0, 0)), button->size());
            EXPECT_TRUE(inside.contains(at)) << rowName(row).left(20).toStdString() << ": " << button->objectName().toStdString();
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "not clipped by the list";
        }
    }
    auto* label = dynamic_cast<sheets::ElidedLabel*>(all[0]->findChild<QLabel*>("habitName"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), longName) << "the whole name is kept";
    // U+2026 is the ellipsis character.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
    // The text as shown fits within the label's content width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->contentsRect().width());
    auto* shortLabel = dynamic_cast<sheets::ElidedLabel*>(all[1]->findChild<QLabel*>("habitName"));
    ASSERT_NE(shortLabel, nullptr);
    EXPECT_EQ(shortLabel->shownText(), "Run");
}

TEST_F(HabitsManagerTest, ABlankNameCannotBeAddedAndStaysInTheField) {
    HabitsManagerView sheet;
    sheet.show();
    // Each blank must leave the add button disabled and, after Return, stay untrimmed in the
    // field.
    for (const char* blank : {" ", " \t  "}) {
        SCOPED_TRACE(blank);
        name(sheet).setText(blank);
        EXPECT_FALSE(addButton(sheet).isEnabled());
        type(sheet, blank);
        EXPECT_EQ(name(sheet).text(), blank);
        EXPECT_TRUE(sheet.isVisible()) << "Return in the field is not the sheet's Done";
    }
    // Nothing was ever written, so the habits key is still absent, not an empty list.
    EXPECT_FALSE(ExtrasStore::habits());
    EXPECT_EQ(reloads.nothingMore(), std::vector<std::string>{});
}

TEST_F(HabitsManagerTest, CheckingInTwiceTakesTodayBackAndLeavesOtherDaysAlone) {
    store({HabitItem{Uuid::random(), "Run", {"2026-05-01", "2026-05-06"}}, HabitItem{Uuid::random(), "Read", {}}});
    HabitsManagerView sheet;
    sheet.show();
    const QColor red = sheets::qcolor(PlyxTokens::nothingRed);
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "circle");
    EXPECT_EQ(check(rows(sheet)[0]).toolTip(), "Check in for today");

    QTest::mouseClick(&check(rows(sheet)[0]), Qt::LeftButton);
    // The first click adds today's date to the existing days.
    EXPECT_EQ(stored()[0].checkins, (std::set<std::string>{"2026-05-01", "2026-05-06", "2026-05-07"}));
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "checkmark.circle.fill");
    // A checked-in habit's icon is drawn in the red token.
    EXPECT_TRUE(test::iconDrawnIn(check(rows(sheet)[0]), red));
    EXPECT_EQ(check(rows(sheet)[1]).property("symbol").toString(), "circle");
    EXPECT_EQ(reloads.take(1), kReload);

    QTest::mouseClick(&check(rows(sheet)[0]), Qt::LeftButton);
    // The second click removes only today; the earlier days stay.
    EXPECT_EQ(stored()[0].checkins, (std::set<std::string>{"2026-05-01", "2026-05-06"}));
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "circle");
    EXPECT_FALSE(test::iconDrawnIn(check(rows(sheet)[0]), red));
    EXPECT_EQ(reloads.take(1), kReload);
}

TEST_F(HabitsManagerTest, DeletingTheLastHabitStoresAnEmptyListAndTheSamplesStayAway) {
    store({HabitItem{Uuid::random(), "Run", {}}, HabitItem{Uuid::random(), "Read", {}}});
    HabitsManagerView sheet;
    sheet.show();
    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);
    EXPECT_EQ(names(stored()), std::vector<std::string>{"Read"});
    EXPECT_EQ(reloads.take(1), kReload);
    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);
    // The raw stored value is an empty JSON array, not a missing key; that is what keeps the
    // samples away.
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::habits), std::optional<std::string>("[]"));
    EXPECT_TRUE(rows(sheet).empty());
    ASSERT_NE(emptyText(sheet), nullptr);
    EXPECT_EQ(emptyText(sheet)->text(), QString::fromUtf8(HabitsManagerView::kEmptyText));
    EXPECT_EQ(reloads.take(1), kReload);

    // A new sheet reads the empty list and shows no samples.
    HabitsManagerView again;
    EXPECT_TRUE(again.habits().empty());
}

TEST_F(HabitsManagerTest, AfterMidnightTheNextPaintShowsTheHabitNotDone) {
    clock.set(Date::fromUnix(1778198340));  // 2026-05-07T23:59:00Z
    store({HabitItem{Uuid::random(), "Run", {"2026-05-07"}}});
    HabitsManagerView sheet;
    sheet.show();
    auto& button = check(rows(sheet)[0]);
    // grab() renders the button, which is when its symbol is worked out against the clock.
    button.grab();
    EXPECT_EQ(button.property("symbol").toString(), "checkmark.circle.fill");
    // From one minute before midnight, 120 seconds later is the next day, on which Run has no
    // check-in.
    clock.advance(120);
    button.grab();  // a paint
    EXPECT_EQ(button.property("symbol").toString(), "circle");
}

TEST_F(HabitsManagerTest, CheckInsTheWidgetMakesWhileTheSheetIsOpenSurviveItsChanges) {
    const HabitItem run{Uuid::random(), "Run", {}}, read{Uuid::random(), "Read", {}}, gym{Uuid::random(), "Gym", {}};
    store({run, read, gym});
    HabitsManagerView sheet;
    sheet.show();

    // The widget's buttons, as the host runs them, while the sheet shows its
    // list as it read it.
    HabitToggleIntent(run.id.string()).perform();
    EXPECT_EQ(reloads.take(1), kReload);
    // The sheet keeps the list it read on opening.
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "circle") << "the sheet does not watch the suite";

    const std::set<std::string> today{"2026-05-07"};
    // The add reads the suite again before writing, so Run's check-in from the intent is kept and
    // now shown.
    type(sheet, "Stretch");
    EXPECT_EQ(names(stored()), (std::vector<std::string>{"Run", "Read", "Gym", "Stretch"}));
    EXPECT_EQ(stored()[0].checkins, today) << "the widget's check-in was written over";
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "checkmark.circle.fill");

    HabitToggleIntent(read.id.string()).perform();
    // Read's check-in from the intent, which the sheet never showed, survives this delete of Gym.
    QTest::mouseClick(&trash(rows(sheet)[2]), Qt::LeftButton);  // Gym
    EXPECT_EQ(names(stored()), (std::vector<std::string>{"Run", "Read", "Stretch"}));
    EXPECT_EQ(stored()[0].checkins, today);
    EXPECT_EQ(stored()[1].checkins, today);

    // A habit the widget's side deleted meanwhile is not brought back by a delete here.
    HabitToggleIntent(run.id.string()).perform();
    // The widget's side leaves only Read, dropping Run while the sheet still lists it.
    store({stored()[1]});
    // Deleting a habit that is already gone removes nothing more, and the sheet's list then
    // follows the suite.
    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);  // Run, gone already
    EXPECT_EQ(names(stored()), std::vector<std::string>{"Read"});
    EXPECT_EQ(names(sheet.habits()), std::vector<std::string>{"Read"});
}

TEST_F(HabitsManagerTest, AChangeTheSuiteRefusesIsLoggedAndNotShownAndTheNameStays) {
    const HabitItem run{Uuid::random(), "Run", {}};
    store({run});
    HabitsManagerView sheet;
    sheet.show();
    // The stored bytes before the writer, to show that none of the three changes reached the
    // suite.
    const auto before = SharedStorage::suite().data(StorageKeys::habits);
    test::WarningLog warnings;
    {
        // The lock is held only inside this block; the writer's destructor frees it.
        SuiteWriter writer(storage.dataHome() / "plyx" / StorageKeys::kSuiteName / "defaults.sqlite");
        type(sheet, "Stretch");
        QTest::mouseClick(&check(rows(sheet)[0]), Qt::LeftButton);
        // The add, check-in and delete are each refused while the lock is held.
        QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);
    }
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::habits), before);
    ASSERT_EQ(rows(sheet).size(), 1);
    EXPECT_EQ(rowName(rows(sheet)[0]), "Run");
    EXPECT_EQ(check(rows(sheet)[0]).property("symbol").toString(), "circle") << "shown checked in, not stored";
    EXPECT_EQ(name(sheet).text(), "Stretch") << "the typed name is kept to try again";
    // One warning for each refused change: three in all.
    EXPECT_EQ(warnings.lines.filter("could not be stored").size(), 3) << warnings.lines.join('\n').toStdString();

    // Once the suite is free the same add goes through.
    type(sheet, "Stretch");
    EXPECT_EQ(names(stored()), (std::vector<std::string>{"Run", "Stretch"}));
}

} // namespace
} // namespace plyx
