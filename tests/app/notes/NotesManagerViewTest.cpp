// The notes sheet on an offscreen display: composing, pinning and deleting
// through its controls, the store and file behind it, and the reloads of the
// four notes widgets heard on the test's bus.
#include "app/notes/NotesManagerView.h"

#include "app/habits/HabitsManagerView.h"
#include "app/notes/ComposeField.h"
#include "app/notes/WrappedText.h"
#include "app/sheets/SheetParts.h"
#include "shared/foundation/PlyxTokens.h"
#include "shared/models/NoteItem.h"
#include "shared/stores/NotesFile.h"
#include "shared/stores/NotesStore.h"
#include "tests/app/sheets/SheetHarness.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

namespace plyx {
namespace {

// The four reload keys that every change to the notes is expected to announce, in the order
// ReloadLog::take returns them. Each add, pin and delete below is checked against this whole list.
const std::vector<std::string> kAllFour{"plyx.notes.quick", "plyx.notes.single", "plyx.notes.list",
                                        "plyx.notes.pinned"};

class NotesManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the storage, clock and reload log exist before
    // the widgets application is set up, and all of them exist before any test builds a sheet.
    NotesManagerTest() { test::widgetsApp(); }

    // The sheet's parts, as a user finds them.
    static ComposeField& compose(NotesManagerView& v) { return *v.findChild<ComposeField*>("compose"); }
    // These helpers dereference findChild's result without a check, so the object names "add",
    // "noteRow", "text", "pin" and "delete" must match the names the sheet gives its controls.
    static QPushButton& addButton(NotesManagerView& v) { return *v.findChild<QPushButton*>("add"); }
    static QList<QWidget*> rows(NotesManagerView& v) { return test::sheetRows(v, "noteRow"); }
    static QString rowText(QWidget* row) { return row->findChild<WrappedText*>("text")->text(); }
    static QToolButton& pin(QWidget* row) { return *row->findChild<QToolButton*>("pin"); }
    static QToolButton& trash(QWidget* row) { return *row->findChild<QToolButton*>("delete"); }
    // A pointer rather than a reference, because the tests expect no empty text at all (nullptr)
    // while notes are listed.
    static QLabel* emptyText(NotesManagerView& v) { return test::sheetEmptyText(v); }

    test::FreshStorage storage;
    // The frozen moment that add() stamps as the note's edited time, checked below.
    test::FakeClock clock{Date{820'000'000}};
    test::ReloadLog reloads;
};

TEST_F(NotesManagerTest, AddingTrimsTheTextPutsTheNoteFirstEmptiesTheFieldAndReloadsTheFourKinds) {
    ASSERT_TRUE(reloads.listening()) << "no private bus";
    NotesStore store;
    store.add("older");
    NotesManagerView sheet(store, false);
    sheet.show();

    // Leading and trailing spaces and newlines around "word" are expected to be trimmed away
    // before the note is stored.
    compose(sheet).setPlainText("  \n word \n");
    ASSERT_TRUE(addButton(sheet).isEnabled());
    QTest::mouseClick(&addButton(sheet), Qt::LeftButton);

    ASSERT_EQ(store.notes().size(), 2u);
    EXPECT_EQ(store.notes()[0].text, "word");
    EXPECT_FALSE(store.notes()[0].pinned);
    EXPECT_EQ(store.notes()[0].edited, Date{820'000'000});
    // Reading the file back and getting the in-memory list shows that the add saved at once.
    EXPECT_EQ(NotesFile::read(NotesStore::fileURL().value()), store.notes());
    EXPECT_TRUE(compose(sheet).toPlainText().isEmpty());
    EXPECT_FALSE(addButton(sheet).isEnabled());
    const auto shown = rows(sheet);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(rowText(shown[0]), "word");
    EXPECT_EQ(rowText(shown[1]), "older");
    EXPECT_EQ(shown[0]->findChild<QLabel*>("date")->text(), QString::fromUtf8("Dec 26, 2026, 5:46\u202fPM"));
    // A single add reloads each of the four kinds exactly once.
    EXPECT_EQ(reloads.take(4), kAllFour);

    // Return in the field adds too, and leaves the sheet open; Shift-Return
    // starts a new line of the same note.
    compose(sheet).setFocus();
    QTest::keyClicks(&compose(sheet), "first");
    QTest::keyClick(&compose(sheet), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&compose(sheet), "second");
    QTest::keyClick(&compose(sheet), Qt::Key_Return);
    // The new note is at index 0 because the store keeps the newest note first.
    EXPECT_EQ(store.notes()[0].text, "first\nsecond");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(reloads.take(4), kAllFour);
}

TEST_F(NotesManagerTest, BlankTextCannotBeAddedAndStaysInTheField) {
    NotesStore store;
    NotesManagerView sheet(store, false);
    sheet.show();
    // The third blank is an ideographic space followed by a newline, so the blank check must also
    // cover whitespace beyond ASCII.
    for (const char* blank : {" ", "  \n\t\n ", "\u3000\n"}) {
        SCOPED_TRACE(blank);
        compose(sheet).setPlainText(QString::fromUtf8(blank));
        EXPECT_FALSE(addButton(sheet).isEnabled());
        compose(sheet).setFocus();
        QTest::keyClick(&compose(sheet), Qt::Key_Return);
        // Return with blank text must neither add a note nor clear the field.
        EXPECT_EQ(compose(sheet).toPlainText(), QString::fromUtf8(blank));
        EXPECT_TRUE(sheet.isVisible()) << "Return in the field is not the sheet's Done";
    }
    EXPECT_TRUE(store.notes().empty());
    // Nothing was added, so the notes file was never written.
    EXPECT_FALSE(std::filesystem::exists(NotesStore::fileURL().value()));
    EXPECT_EQ(reloads.nothingMore(), std::vector<std::string>{}) << "nothing was reloaded";
    ASSERT_NE(emptyText(sheet), nullptr);
    EXPECT_EQ(emptyText(sheet)->text(), QString::fromUtf8(NotesManagerView::kEmptyText));
}

TEST_F(NotesManagerTest, PinningKeepsTheRowInPlaceAndSwapsSymbolTintAndTooltip) {
    NotesStore store;
    store.add("same");
    // The same text added twice must give two ids, so that pinning acts on one note by its id and
    // not on its text.
    store.add("same");  // the same text twice: two notes of their own
    store.add("newest");
    ASSERT_NE(store.notes()[1].id, store.notes()[2].id);
    NotesManagerView sheet(store, false);
    sheet.show();
    ASSERT_EQ(rows(sheet).size(), 3);
    const QColor red = sheets::qcolor(PlyxTokens::nothingRed);

    // Rows are newest first: newest, then the second "same", then the first. Row 1 is therefore
    // the second "same", which is store index 1.
    QTest::mouseClick(&pin(rows(sheet)[1]), Qt::LeftButton);
    EXPECT_EQ(reloads.take(4), kAllFour);
    // The rows are looked up again after the click, because the sheet may rebuild them.
    auto shown = rows(sheet);
    EXPECT_EQ(rowText(shown[1]), "same");
    EXPECT_TRUE(store.notes()[1].pinned);
    EXPECT_FALSE(store.notes()[2].pinned) << "only the note tapped, not its twin";
    // The pinned state shows in three ways at once: the "symbol" property, a red tint and the
    // tooltip. All three are checked again after unpinning.
    EXPECT_EQ(pin(shown[1]).property("symbol").toString(), "pin.fill");
    EXPECT_TRUE(test::iconDrawnIn(pin(shown[1]), red));
    EXPECT_EQ(pin(shown[1]).toolTip(), "Unpin");
    EXPECT_EQ(NotesFile::read(NotesStore::fileURL().value()), store.notes());

    QTest::mouseClick(&pin(shown[1]), Qt::LeftButton);
    shown = rows(sheet);
    EXPECT_FALSE(store.notes()[1].pinned);
    EXPECT_EQ(pin(shown[1]).property("symbol").toString(), "pin");
    EXPECT_FALSE(test::iconDrawnIn(pin(shown[1]), red));
    EXPECT_EQ(pin(shown[1]).toolTip(), QString::fromUtf8(NotesManagerView::kPinTip));
    EXPECT_EQ(reloads.take(4), kAllFour);
}

TEST_F(NotesManagerTest, DeletingRemovesOnlyThatNoteAndTheLastLeavesTheEmptyText) {
    NotesStore store;
    store.add("a");
    store.add("b");
    NotesManagerView sheet(store, false);
    sheet.show();
    EXPECT_EQ(emptyText(sheet), nullptr);

    // Row 0 is "b", the newer note, so deleting it leaves only "a".
    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);
    ASSERT_EQ(rows(sheet).size(), 1);
    EXPECT_EQ(rowText(rows(sheet)[0]), "a");
    EXPECT_EQ(reloads.take(4), kAllFour);

    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);
    EXPECT_TRUE(rows(sheet).empty());
    ASSERT_NE(emptyText(sheet), nullptr);
    EXPECT_TRUE(emptyText(sheet)->isVisible());
    // After the last delete the file is rewritten to hold an empty list rather than removed.
    EXPECT_EQ(test::readFile(NotesStore::fileURL().value()), "[]");
    EXPECT_EQ(reloads.take(4), kAllFour);
}

TEST_F(NotesManagerTest, ALongNoteWrapsWholeAndTheFieldGrowsToFourLinesOnly) {
    NotesStore store;
    // A run of 300 letters with no space forces the text to break inside the word.
    const std::string word(300, 'x');  // no place to break but anywhere
    store.add(word + " and a few more words after it");
    NotesManagerView sheet(store, false);
    sheet.show();
    // Layout has to settle before the widths and heights below mean anything.
    test::settle();
    auto* text = rows(sheet)[0]->findChild<WrappedText*>("text");
    ASSERT_GT(text->width(), 0);
    EXPECT_LE(text->geometry().right(), sheet.width()) << "the row is no wider than the sheet";
    EXPECT_GE(text->lineCount(text->width()), 4);
    // The label must be at least as tall as its own height for its width, or the last lines would
    // be clipped.
    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "every line is shown";

    auto& field = compose(sheet);
    std::vector<int> heights;
    for (int lines = 1; lines <= 6; ++lines) {
        QString t = "line";
        for (int i = 1; i < lines; ++i) t += "\nline";
        field.setPlainText(t);
        heights.push_back(field.height());
        // The field reports as many visible lines as the text has, up to a cap of four.
        EXPECT_EQ(field.visibleLines(), std::min(lines, 4)) << lines;
    }
    // The height grows from one line to two and from three to four, then stays the same from four
    // lines to six.
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[2], heights[3]);
    EXPECT_EQ(heights[3], heights[5]) << "no taller than four lines";
}

// Opened and typed into as a person does: keys go to whatever has the focus,
// so the compose field must have it when the sheet opens, from "Manage Notes"
// as from the new-note link. Space and Return there are the note's, never
// "Done"'s: Return adds the note and the sheet stays open.
TEST_F(NotesManagerTest, OpenedEitherWayTypingGoesIntoTheFieldAndReturnAddsTheNote) {
    // The second constructor argument opens the sheet either on the list or ready to compose. The
    // field must have the focus both ways.
    for (const bool composing : {false, true}) {
        SCOPED_TRACE(composing ? "opened to compose" : "opened on the list");
        NotesStore store;
        NotesManagerView sheet(store, composing);
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QWindow* window = sheet.windowHandle();
        // Keys are sent to the window, not to the field, so they reach whichever widget has the
        // focus, as a person's typing does.
        for (const char c : std::string("buy milk")) QTest::keyClick(window, c);
        EXPECT_EQ(compose(sheet).toPlainText(), "buy milk") << "typing reaches the field";
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_EQ(store.notes().size(), 1u);
        EXPECT_EQ(store.notes()[0].text, "buy milk");
        EXPECT_TRUE(sheet.isVisible());
        // The result is still Rejected, QDialog's default when the sheet is never accepted.
        EXPECT_EQ(sheet.result(), int(QDialog::Rejected)) << "Done was not pressed";
        EXPECT_TRUE(compose(sheet).toPlainText().isEmpty());
        EXPECT_TRUE(compose(sheet).hasFocus()) << "ready for the next note";
        // The note is removed before the next pass, which expects to count exactly one note.
        store.remove(store.notes()[0]);
    }
}

// The compose field shows where the keyboard is as the habits sheet's name
// field does: its edge drawn in the same colours, focused and not, and
// focused unlike not.
TEST_F(NotesManagerTest, TheFieldDrawsTheFocusFrameTheHabitsFieldDraws) {
    // The edge of a field: the middle of its top side and of its left side.
    auto edge = [](QDialog& sheet, QWidget& field, bool focused) {
        sheet.show();
        sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
        // Tab is given as the focus reason, so the focus is taken as keyboard focus for both the
        // focused and the unfocused grab.
        if (focused)
            field.setFocus(Qt::TabFocusReason);
        else
            sheet.findChild<QPushButton*>("done")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field.hasFocus(), focused);
        // The field is rendered to an image. The middle of its top edge and of its left edge are
        // read as ARGB hex strings, so they can be compared across sheets.
        const QImage drawn = field.grab().toImage();
        return std::vector<std::string>{drawn.pixelColor(drawn.width() / 2, 0).name(QColor::HexArgb).toStdString(),
                                        drawn.pixelColor(0, drawn.height() / 2).name(QColor::HexArgb).toStdString()};
    };
    NotesStore store;
    NotesManagerView notes(store, false);
    // Both grabs of the notes field are made before its sheet is hidden and the habits sheet is
    // shown.
    const auto notesFocused = edge(notes, compose(notes), true), notesUnfocused = edge(notes, compose(notes), false);
    notes.hide();
    HabitsManagerView habits;
    QLineEdit& name = *habits.findChild<QLineEdit*>("name");
    const auto habitsFocused = edge(habits, name, true), habitsUnfocused = edge(habits, name, false);
    // This check keeps the two equality checks below meaningful: the habits field must look
    // different when focused.
    EXPECT_NE(habitsFocused, habitsUnfocused) << "the habits field shows its focus";
    EXPECT_EQ(notesFocused, habitsFocused);
    EXPECT_EQ(notesUnfocused, habitsUnfocused);
}

TEST_F(NotesManagerTest, DoneClosesTheSheet) {
    NotesStore store;
    NotesManagerView sheet(store, false);
    sheet.show();
    QTest::mouseClick(sheet.findChild<QPushButton*>("done"), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

// A container that cannot be written: for root only a read-only mount stops
// writes, so as root the test runs again in a user and mount namespace of its
// own and binds the container read-only there.
constexpr const char* kInNamespace = "PLYX_TEST_READONLY_NAMESPACE";

TEST_F(NotesManagerTest, ASaveThatFailsLeavesTheListAsOnDiskKeepsTheTextAndIsLogged) {
    const bool inNamespace = qEnvironmentVariableIsSet(kInNamespace);
    // As root, and not yet inside the namespace, the test reruns only itself through unshare -rm.
    // It runs the same executable, found through /proc/self/exe, with the marker variable set.
    if (::geteuid() == 0 && !inNamespace) {
        QProcess again;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(kInNamespace, "1");
        again.setProcessEnvironment(env);
        again.start("unshare", {"-rm", QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe")),
                                "--gtest_filter=NotesManagerTest.ASaveThatFailsLeavesTheListAsOnDiskKeepsTheTextAndIsLogged"});
        ASSERT_TRUE(again.waitForFinished(60000));
        const QString out = again.readAllStandardOutput() + again.readAllStandardError();
        // If the child never printed gtest's RUN line, the namespace could not be made, so the
        // test is skipped instead of failed.
        if (!out.contains("[ RUN      ]")) GTEST_SKIP() << "no private mount namespace here: " << out.toStdString();
        EXPECT_EQ(again.exitCode(), 0) << out.toStdString();
        // The child must exit with 0 and report exactly this one test as passed. The parent then
        // returns without running the body itself.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        return;
    }

    NotesStore store;
    store.add("kept");
    const auto file = NotesStore::fileURL().value();
    // The file's bytes before the failing actions, kept for a byte-for-byte comparison afterwards.
    const std::string onDisk = test::readFile(file);
    const auto before = store.notes();
    const std::string container = file.parent_path().string();
    if (inNamespace) {
        // Read-only cannot be set when the bind is first made, so the container is bound onto
        // itself and then remounted read-only.
        ASSERT_EQ(::mount(container.c_str(), container.c_str(), nullptr, MS_BIND, nullptr), 0);
        ASSERT_EQ(::mount(nullptr, container.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    } else {
        // Without root, taking away the owner's write bit on the directory is what makes the saves
        // fail.
        std::filesystem::permissions(container, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }

    NotesManagerView sheet(store, false);
    sheet.show();
    // Warnings are captured only from here on, so only the failures of the three actions below are
    // counted.
    test::WarningLog warnings;
    compose(sheet).setPlainText("lost?");
    QTest::mouseClick(&addButton(sheet), Qt::LeftButton);
    QTest::mouseClick(&pin(rows(sheet)[0]), Qt::LeftButton);
    // The failed add left only "kept" listed, so row 0 is "kept" for both the pin and the delete.
    QTest::mouseClick(&trash(rows(sheet)[0]), Qt::LeftButton);

    EXPECT_EQ(test::readFile(file), onDisk);
    EXPECT_EQ(store.notes(), before);
    const auto shown = rows(sheet);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(rowText(shown[0]), "kept");
    EXPECT_EQ(pin(shown[0]).property("symbol").toString(), "pin") << "not shown pinned: the pin was not saved";
    EXPECT_EQ(compose(sheet).toPlainText(), "lost?") << "the typed text is kept to try again";
    // Each of the three failed saves (add, pin, delete) logs one warning.
    EXPECT_EQ(warnings.lines.filter("could not be saved").size(), 3) << warnings.lines.join('\n').toStdString();

    // The container is made writable again: inside the namespace by detaching the mount, otherwise
    // by giving the owner full rights back.
    if (inNamespace) ::umount2(container.c_str(), MNT_DETACH);
    else std::filesystem::permissions(container, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace plyx
