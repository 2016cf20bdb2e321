// The notes and habits sheets on an X display: what they look like with a few
// notes and habits (images written for a person to look at), and a note typed
// and added reaching the notes widgets the desktop host shows.
#include "app/habits/HabitsManagerView.h"
#include "app/notes/ComposeField.h"
#include "app/notes/NotesManagerView.h"
#include "app/sheets/SheetParts.h"
#include "shared/foundation/PlyxTokens.h"
#include "shared/identity/AppIdentity.h"
#include "shared/models/HabitItem.h"
#include "shared/models/NoteItem.h"
#include "shared/storage/SharedStorage.h"
#include "shared/stores/NotesStore.h"
#include "tests/support/HostChanges.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gui/DisplayApp.h"
#include "widgets/host/DesktopHost.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace plyx {
namespace {

// The fixture's fake clock starts at this moment, so the habits written below with the `today`
// string count as done on the day the sheet shows.
const Date kNow = Date::fromUnix(1778180400);  // 2026-05-07T19:00:00Z

// Returns null when no X server can be started; SetUp then skips every test in the suite.
QApplication* displayApp() { return test::displayApp("1280x800x24"); }

// How many pixels of the image are close to `colour`.
int pixelsNear(const QImage& image, const QColor& colour) {
    // Counts a pixel only when each of red, green and blue differs from the colour's by at most
    // 11. For example, against (255, 59, 48) a pixel of (250, 60, 40) counts, but one of (255, 59,
    // 36) does not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 12 && std::abs(c.green() - colour.green()) < 12 &&
                std::abs(c.blue() - colour.blue()) < 12)
                ++n;
        }
    return n;
}

void keep(const QImage& image, const char* name) {
    // Images are saved only when the support code names an artifacts folder; otherwise nothing is
    // written and no check depends on it.
    if (auto dir = test::artifactsDir()) image.save(QString::fromStdString((*dir / name).string()));
}

class SheetsOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!displayApp()) GTEST_SKIP() << "no X server (Xvfb) could be started";
        AppIdentity::configurePlatform(AppIdentity::Program::application);
    }

    // The caller divides the grabbed size by its device pixel ratio, so the size checks hold on a
    // scaled display too.
    static QImage shown(QWidget& sheet) {
        sheet.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QTest::qWait(50);  // the rows laid out once the window has its size
        return sheet.grab().toImage();
    }

    // Fresh storage and a temporary config folder keep each test from seeing notes, habits or
    // widget placements left by another.
    test::FreshStorage storage;
    test::TempDir config;
    test::FakeClock clock{kNow};
};

TEST_F(SheetsOnDisplayTest, BothSheetsWithAFewNotesAndHabits) {
    NotesStore notes;
    notes.add("Call the plumber about the kitchen tap");
    clock.advance(3600);
    notes.add("Ideas for the weekend: the coast path, the market on Saturday morning, and finally fixing "
              "the bicycle's back brake before it rains again");
    clock.advance(600);
    notes.add("Buy oat milk");
    // Pins exactly one note, so the red pin glyph is expected once; the threshold of 10 pixels
    // leaves room for antialiasing.
    notes.togglePin(notes.notes()[1]);
    NotesManagerView notesSheet(notes, false);
    const QImage notesImage = shown(notesSheet);
    keep(notesImage, "notes-manager.png");
    EXPECT_EQ(notesImage.size() / notesImage.devicePixelRatio(), QSize(440, 480));
    EXPECT_GT(pixelsNear(notesImage, sheets::qcolor(PlyxTokens::nothingRed)), 10) << "the one pinned note's pin";

    const std::string today = "2026-05-07";
    // Two of the four habits carry today's date, which the red check below relies on; the other
    // two are left undone.
    ASSERT_TRUE(SharedStorage::write(StorageKeys::habits,
                                     std::vector<HabitItem>{{Uuid::random(), "Run", {today}},
                                                            {Uuid::random(), "Read 20 pages", {"2026-05-06"}},
                                                            {Uuid::random(), "No sugar", {today}},
                                                            {Uuid::random(), "Stretch", {}}}));
    HabitsManagerView habitsSheet;
    const QImage habitsImage = shown(habitsSheet);
    keep(habitsImage, "habits-manager.png");
    EXPECT_EQ(habitsImage.size() / habitsImage.devicePixelRatio(), QSize(380, 400));
    EXPECT_GT(pixelsNear(habitsImage, sheets::qcolor(PlyxTokens::nothingRed)), 20) << "two habits done today";
}

TEST_F(SheetsOnDisplayTest, ANoteTypedAndAddedReachesTheNotesWidgetsOnTheDesktop) {
    NotesStore notes;
    notes.add("An older note");
    host::DesktopHost desktop(host::PlacementStore(config.path() / "placements.json"));
    desktop.start();
    std::vector<std::string> ids;
    for (const char* kind : {"plyx.notes.quick", "plyx.notes.list"}) {
        std::string error;
        // The second widget is placed 400 pixels to the right of the first, at x 440.
        auto id = test::placeNow(desktop, kind, QPoint(40 + 400 * int(ids.size()), 500), &error);
        ASSERT_TRUE(id) << error;
        ids.push_back(*id);
    }
    // A widget counts as settled when its window is visible, has made exactly `requests` timeline
    // requests with none pending, and has hit areas laid out; polled for up to ten seconds.
    auto settled = [&](const std::string& id, int requests) {
        return QTest::qWaitFor([&] {
            auto* w = desktop.window(id);
            return w && w->isVisible() && desktop.requestCount(id) == requests && !desktop.isPending(id) &&
                   !w->hits().empty();
        }, 10000);
    };
    std::vector<QImage> before;
    for (const auto& id : ids) {
        // The first request is the widget's initial timeline, and the image is taken only after
        // it, so the later comparison isolates the change the new note makes.
        ASSERT_TRUE(settled(id, 1));
        before.push_back(desktop.window(id)->grab().toImage());
    }

    NotesManagerView sheet(notes, true);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    // The keys go to whatever holds focus once the sheet is active, which must be its compose
    // field for the note text to land.
    QTest::keyClicks(QApplication::focusWidget(), "Water the plants");
    QTest::mouseClick(sheet.findChild<QPushButton*>("add"), Qt::LeftButton);
    ASSERT_EQ(notes.notes().front().text, "Water the plants");

    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        // Exactly two requests shows the added note triggered one reload per widget, not none and
        // not several.
        EXPECT_TRUE(settled(ids[i], 2)) << "asked for a new timeline once";
        // The short wait lets the repaint from the new timeline finish before the grab.
        QTest::qWait(50);
        const QImage after = desktop.window(ids[i])->grab().toImage();
        EXPECT_NE(after, before[i]) << "the widget shows the new note";
        keep(after, i == 0 ? "desktop-quick-note.png" : "desktop-notes-list.png");
    }
}

} // namespace
} // namespace plyx
