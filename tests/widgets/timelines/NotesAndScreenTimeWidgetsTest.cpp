/*
 * Runs the notes and screen-time widgets through their bundle declarations and widgetkit::request,
 * in timeline, snapshot, preview and placeholder modes, against fresh storage and a fake clock.
 * The notes cases check that the file is read newest first, that a damaged file yields no notes,
 * that nothing is read from outside the data folder, and the widgets' links. The screen-time cases
 * check the budget fallback, an empty log, the reload interval, and when the sample is shown
 * instead of the log.
 */
#include "platform/time/Time.h"
#include "platform/widgetkit/WidgetHost.h"
#include "shared/models/NoteItem.h"
#include "shared/stores/NotesFile.h"
#include "shared/storage/SharedStorage.h"
#include "shared/stores/UsageLog.h"
#include "tests/support/TestSupport.h"
#include "widgets/timelines/NotesWidgets.h"
#include "widgets/timelines/PlyxWidgetsBundle.h"
#include "widgets/timelines/ScreenTimeWidgets.h"
#include "widgets/timelines/UsageProvider.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using namespace plyx;
using widgetkit::RequestMode;

namespace {

constexpr Date kNow{800'000'000};

// Finds the widget declaration registered for the row's kind in the bundle.
const widgetkit::WidgetConfiguration& widget(const WidgetRow& row) {
    const auto* d = PlyxWidgetsBundle::find(row.kind);
    EXPECT_NE(d, nullptr) << row.kind;
    return d->configuration;
}

// Asks with the default configuration for the widget's intent and an empty context.
widgetkit::ProviderAnswer request(const WidgetRow& row, RequestMode mode) {
    const auto& w = widget(row);
    return widgetkit::request(w, mode, intents::Configuration::defaults(w.intent()), {});
}

template <class T> const PlyxEntry<T>& entryOf(const widgetkit::ProviderAnswer& t) {
    // Reads the first entry as a PlyxEntry<T>; std::any_cast throws std::bad_any_cast if the
    // widget's entry type differs.
    return std::any_cast<const PlyxEntry<T>&>(t.entries.at(0).entry);
}

NoteItem note(const std::string& text, double edited, bool pinned = false) {
    // A fresh random id each call, so notes with equal text stay distinct.
    return NoteItem{Uuid::random(), text, Date{edited}, pinned};
}

std::vector<std::string> textsOf(const std::vector<NoteItem>& notes) {
    std::vector<std::string> out;
    for (const auto& n : notes) out.push_back(n.text);
    return out;
}

} // namespace

TEST(NotesWidgets, TimelineReadsTheFileNewestFirstAndAsksAgainInAnHour) {
    test::FreshStorage fresh;
    test::FakeClock clock{kNow};
    struct Case {
        const char* name;
        std::optional<std::string> file; // raw content; none: no file
        std::vector<std::string> want;
    };
    // Equal edit times keep file order; an old pinned note stays behind newer ones.
    std::vector<NoteItem> stored = {note("old pinned", 100, true), note("b", 300), note("c", 300), note("newest", 400)};
    // Newest edit first: 400, then the two 300s in file order, then the pinned note from 100.
    const Case cases[] = {
        {"no file", std::nullopt, {}},
        {"empty array", "[]", {}},
        {"damaged", "[{\"id\":1}]", {}},
        {"stored", "", {"newest", "b", "c", "old pinned"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so notes from an earlier case cannot leak in.
        std::filesystem::remove(NotesFile::location().value());
        // An empty file string means the stored notes are written through NotesFile::write; any
        // other string is written as raw text.
        if (c.file && c.file->empty()) ASSERT_TRUE(NotesFile::write(stored));
        else if (c.file) test::writeFile(NotesFile::location().value(), *c.file);
        for (const auto* row : {&NotesQuickWidget, &NotesListWidget, &NotesPinnedWidget}) {
            const auto t = request(*row, RequestMode::timeline);
            ASSERT_EQ(t.entries.size(), 1u);
            EXPECT_EQ(textsOf(entryOf<std::vector<NoteItem>>(t).data), c.want);
            // Asked again an hour after now, whatever the file held.
            EXPECT_EQ(t.policy, widgetkit::TimelineReloadPolicy::after(kNow + 3600));
        }
    }
}

// Without their folder there are no notes: a notes.json in the temporary
// folder (another user's, or one planted there) is never read.
TEST(NotesWidgets, WithoutTheirFolderTheyShowNoNotesAndNoneFromTheTemporaryFolder) {
    test::FreshStorage fresh;
    test::FakeClock clock{kNow};
    test::TempDir tmp;
    const test::ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    // A plain file sits where the plyx data folder would go, so the notes folder cannot exist.
    test::writeFile(fresh.dataHome() / "plyx", "not a folder");
    // The same file name in TMPDIR holds a note that must not appear.
    ASSERT_TRUE(NotesFile::write(tmp.path() / StorageKeys::notesFileName, {note("planted", 100, true)}));
    for (const auto* row : {&NotesQuickWidget, &NotesSingleWidget, &NotesListWidget, &NotesPinnedWidget}) {
        SCOPED_TRACE(row->kind);
        const auto t = request(*row, RequestMode::timeline);
        ASSERT_EQ(t.entries.size(), 1u);
        EXPECT_EQ(textsOf(entryOf<std::vector<NoteItem>>(t).data), std::vector<std::string>{});
    }
}

TEST(NotesWidgets, PreviewsAndPlaceholdersShowTheSamplesInTheirOrder) {
    test::FreshStorage fresh;
    ASSERT_TRUE(NotesFile::write({note("mine", 10)}));
    const auto samples = textsOf(NoteItem::samples());
    // A preview shows the samples in their order even though a note is stored, while a snapshot
    // shows the stored note.
    EXPECT_EQ(textsOf(entryOf<std::vector<NoteItem>>(request(NotesSingleWidget, RequestMode::preview)).data),
              samples);
    const auto placeholder = request(NotesSingleWidget, RequestMode::placeholder);
    EXPECT_EQ(textsOf(entryOf<std::vector<NoteItem>>(placeholder).data), samples);
    EXPECT_EQ(entryOf<std::vector<NoteItem>>(placeholder).surface, SurfaceOption::followApp);
    EXPECT_EQ(textsOf(entryOf<std::vector<NoteItem>>(request(NotesSingleWidget, RequestMode::snapshot)).data),
              std::vector<std::string>{"mine"});
}

TEST(NotesWidgets, LinksOpenTheNotesOrANewNote) {
    // The quick widget opens a new note; the others open the notes.
    EXPECT_STREQ(NotesQuickWidget.link, "plyxwidgets://notes/new");
    for (const auto* row : {&NotesSingleWidget, &NotesListWidget, &NotesPinnedWidget})
        EXPECT_STREQ(row->link, "plyxwidgets://notes") << row->kind;
}

TEST(ScreenTimeWidgets, BudgetFallsBackToEightHoursAndAnEmptyLogGivesAnEmptyDay) {
    test::FreshStorage fresh;
    test::FakeClock clock{kNow};
    struct Case {
        std::optional<std::int64_t> stored;
        std::int64_t budget;
    };
    // Absent, zero and negative budgets fall back to 480 minutes; a positive one, 90, is kept.
    const Case cases[] = {{std::nullopt, 480}, {0, 480}, {-30, 480}, {90, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        if (c.stored) SharedStorage::setInteger(StorageKeys::screenTimeBudgetMinutes, *c.stored);
        else SharedStorage::remove(StorageKeys::screenTimeBudgetMinutes);
        // A timeline never shows the sample, in a preview neither.
        widgetkit::TimelineProviderContext preview;
        preview.isPreview = true;
        // Asked as a preview, the timeline still carries the stored budget and an empty day, not
        // the sample.
        const auto t = UsageProvider{}.timeline(SurfaceConfigIntent{}, preview);
        ASSERT_EQ(t.entries.size(), 1u);
        const auto& data = t.entries[0].data;
        EXPECT_EQ(data.budgetMinutes, c.budget);
        EXPECT_EQ(data.totalMinutes, 0);
        EXPECT_TRUE(data.apps.empty());
        EXPECT_TRUE(data.week.empty());
        // Reloads ten minutes after now.
        EXPECT_EQ(t.policy, widgetkit::TimelineReloadPolicy::after(kNow + 600));
        // Outside previews an empty log shows the sample; previews and placeholders always do.
        EXPECT_EQ(entryOf<UsageSnapshot>(request(UsageWeeklyWidget, RequestMode::snapshot)).data, UsageSnapshot::sample());
        EXPECT_EQ(entryOf<UsageSnapshot>(request(UsageAppsWidget, RequestMode::placeholder)).data,
                  UsageSnapshot::sample());
    }
}

TEST(ScreenTimeWidgets, TimelineCarriesTheLogAgainstTheStoredBudget) {
    test::FreshStorage fresh;
    test::FakeClock clock{kNow};
    SharedStorage::setInteger(StorageKeys::screenTimeBudgetMinutes, 90);
    // Three hours of use, given in seconds and logged at now, count as 180 minutes against the
    // 90-minute budget.
    UsageLog::add(3 * 3600, "Editor", kNow);
    const auto answer = request(UsageElapsedWidget, RequestMode::timeline);
    const auto& data = entryOf<UsageSnapshot>(answer).data;
    EXPECT_EQ(data.totalMinutes, 180);
    EXPECT_EQ(data.budgetMinutes, 90);
    ASSERT_FALSE(data.apps.empty());
    EXPECT_EQ(data.apps.front().name, "Editor");
    // A preview shows the sample even with a log stored.
    EXPECT_EQ(entryOf<UsageSnapshot>(request(UsageElapsedWidget, RequestMode::preview)).data,
              UsageSnapshot::sample());
}
