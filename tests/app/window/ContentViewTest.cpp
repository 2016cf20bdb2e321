// The main window's content offscreen: its sidebar, the screen per
// selection, the search text, the notes sheet and the widgets' links, with
// the desktop's applications as a double.
#include "app/window/ContentView.h"

#include "app/gallery/GalleryView.h"
#include "app/habits/HabitsManagerView.h"
#include "app/notes/NotesManagerView.h"
#include "app/theme/ThemeView.h"
#include "app/wallpapers/WallpaperPreviewSheet.h"
#include "app/wallpapers/WallpapersView.h"
#include "app/window/ThemeWheelIcon.h"
#include "app/window/gallerykit/AddWidgetGuide.h"
#include "app/window/gallerykit/ConnectBanner.h"
#include "shared/foundation/ThemeStore.h"
#include "shared/stores/NotesStore.h"
#include "tests/app/window/WindowDoubles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

namespace plyx {
namespace {

using Category = CatalogWidget::Category;
using WindowLinks::DesktopApp;

/// Which screen the detail pane shows: a built screen by its type, a
/// placeholder by its name.
QString screenOf(const QWidget* w) {
    // The gallery is checked with dynamic_cast and the other screens with qobject_cast. Anything
    // else is a placeholder, known only by its object name.
    if (dynamic_cast<const GalleryView*>(w)) return "gallery";
    if (qobject_cast<const ThemeView*>(w)) return "theme";
    if (qobject_cast<const WallpapersView*>(w)) return "wallpapers";
    return w->objectName();
}

void settle() {
    // Three rounds let events that post further events run through. Objects released with
    // deleteLater (replaced screens, closed sheets) are freed only by sending DeferredDelete
    // explicitly, because processEvents outside a running loop leaves them queued.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ContentViewTest : public ::testing::Test {
protected:
    // The doubles are built first and their raw pointers kept before ownership moves into the
    // environment. The pointers stay valid only while the view lives.
    ContentViewTest() {
        test::widgetsApp();
        auto appsDouble = std::make_unique<test::FakeApps>();
        apps = appsDouble.get();
        auto sourcesDouble = std::make_unique<test::FakeSources>();
        sources = sourcesDouble.get();
        auto placerDouble = std::make_unique<test::FakePlacer>();
        placer = placerDouble.get();
        view = std::make_unique<ContentView>(ContentEnvironment{
            theme, notes, std::move(appsDouble), std::move(sourcesDouble), std::move(placerDouble), [this] { ++settingsOpened; }, [this] { ++hidden; }, {}});
        // 1144 by 720 is the window's first size. Later checks, such as the settings fitting
        // without scroll bars, assume it.
        view->resize(1144, 720);
        view->show();
        settle();
    }
    // The view is destroyed, and its deferred deletions flushed, while the theme, notes and
    // storage it was given still exist.
    ~ContentViewTest() override {
        view.reset();
        settle();
    }

    /// The sheet's content was built composing.
    bool sheetComposing() const {
        // False when there is no sheet or it is not a NotesManagerView.
        auto* sheet = dynamic_cast<NotesManagerView*>(view->notesSheet());
        return sheet && sheet->startsComposing();
    }

    // Declared before theme and notes, so both stores are constructed against fresh storage.
    test::FreshStorage storage;
    ThemeStore theme;
    NotesStore notes;
    /// The gallery in the detail pane; null when another screen is shown.
    GalleryView* gallery() const { return dynamic_cast<GalleryView*>(view->detail()); }
    // The theme editor, opened, and its scrolling settings column (null when
    // the editor or the column is missing).
    QScrollArea* openThemeSettings() {
        view->setSelection(SidebarItem::theme());
        settle();
        // Null when the detail pane does not hold the theme editor, and then no scroll area is
        // looked up.
        auto* editor = qobject_cast<ThemeView*>(view->detail());
        return editor ? editor->findChild<QScrollArea*>("settingsScroll") : nullptr;
    }

    test::FakeApps* apps = nullptr;
    test::FakeSources* sources = nullptr;
    test::FakePlacer* placer = nullptr;
    // Counted by the two callbacks handed to the view: one for opening settings, one for hiding
    // the window.
    int settingsOpened = 0;
    int hidden = 0;
    std::unique_ptr<ContentView> view;
};

TEST_F(ContentViewTest, TheSidebarListsFifteenRowsWithTheirIconsAndItems) {
    const QStringList titles{"All Widgets", "Clocks",  "Reminders", "Calendars", "Weather",    "Battery", "Notes",
                             "Screen Time", "Media",   "Focus",     "Health",    "System",     "Extras",  "Wallpapers",
                             "Theme"};
    auto* list = view->sidebar();
    ASSERT_EQ(list->count(), titles.size());
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->text(), titles[row]);
        EXPECT_FALSE(list->item(row)->icon().isNull()) << row;
        // itemAt and rowOf are inverses for every row.
        EXPECT_EQ(ContentView::rowOf(ContentView::itemAt(row)), row);
    }
    EXPECT_EQ(ContentView::itemAt(0), SidebarItem::all());
    EXPECT_EQ(ContentView::itemAt(7), SidebarItem::of(Category::screenTime));
    EXPECT_EQ(ContentView::itemAt(13), SidebarItem::wallpapers());
    EXPECT_EQ(ContentView::itemAt(14), SidebarItem::theme());

    // A fresh window: "All Widgets" chosen, the whole gallery, no sheet.
    EXPECT_EQ(view->selection(), SidebarItem::all());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(screenOf(view->detail()), "gallery");
    ASSERT_NE(gallery(), nullptr);
    EXPECT_EQ(gallery()->title(), "All Widgets");
    // 53 widgets make up the whole catalog shown under "All Widgets".
    EXPECT_EQ(gallery()->widgets().size(), 53u);
    EXPECT_FALSE(view->showNotesManager());
    EXPECT_EQ(view->searchField()->placeholderText(), "Search");
}

TEST_F(ContentViewTest, EachSelectionShowsItsScreen) {
    const struct {
        std::optional<SidebarItem> item;
        const char* screen;
        const char* category;
    } cases[] = {
        {SidebarItem::of(Category::weather), "gallery", "Weather"},
        {SidebarItem::of(Category::extras), "gallery", "Extras"},
        {SidebarItem::wallpapers(), "wallpapers", nullptr},
        {SidebarItem::theme(), "theme", nullptr},
        {std::nullopt, "gallery", "All Widgets"},  // no row: the same as "All Widgets"
        {SidebarItem::all(), "gallery", "All Widgets"},
    };
    for (const auto& c : cases) {
        view->setSelection(c.item);
        settle();
        EXPECT_EQ(screenOf(view->detail()), c.screen);
        if (c.category) {
            ASSERT_NE(gallery(), nullptr);
            EXPECT_EQ(gallery()->title(), c.category);
        }
        EXPECT_EQ(view->sidebar()->selectedItems().size(), c.item ? 1 : 0);
    }

    // Choosing a row in the list is the same as setting the selection.
    view->sidebar()->setCurrentRow(6);
    settle();
    EXPECT_EQ(view->selection(), SidebarItem::of(Category::notes));
    EXPECT_EQ(gallery()->title(), "Notes");
    // Clearing the list's selection sets the selection to none, and the gallery falls back to "All
    // Widgets".
    view->sidebar()->clearSelection();
    settle();
    EXPECT_EQ(view->selection(), std::nullopt);
    ASSERT_NE(gallery(), nullptr);
    EXPECT_EQ(gallery()->title(), "All Widgets");
}

TEST_F(ContentViewTest, TheSearchTextReachesOnlyTheGalleryAndOutlivesOtherScreens) {
    // The text is typed while the theme editor is shown, with no gallery to receive it. The view
    // keeps it and hands it to the gallery built later.
    view->setSelection(SidebarItem::theme());
    view->searchField()->setText("time");
    settle();
    EXPECT_EQ(screenOf(view->detail()), "theme");
    EXPECT_EQ(view->searchText(), "time");

    view->setSelection(SidebarItem::all());
    settle();
    ASSERT_NE(gallery(), nullptr);
    EXPECT_EQ(gallery()->searchText(), "time");
    EXPECT_EQ(gallery()->widgets().size(), 5u);  // "Dual Time" and the four screen-time widgets
    // The text is passed through untrimmed, trailing space included.
    view->searchField()->setText("time ");  // applied as typed
    EXPECT_EQ(gallery()->searchText(), "time ");
}

TEST_F(ContentViewTest, TheWindowKeepsItsMinimumsAndTheSettingsLinkOpensSettings) {
    EXPECT_EQ(view->minimumSize(), QSize(940, 620));
    auto* sidebar = view->splitter()->widget(0);
    EXPECT_EQ(sidebar->minimumWidth(), 200);
    EXPECT_EQ(sidebar->maximumWidth(), 260);
    // 220 sits between the sidebar's minimum of 200 and its maximum of 260 at the first window
    // size.
    EXPECT_EQ(sidebar->width(), 220);

    EXPECT_EQ(view->settingsLink()->text(), "Settings");
    view->settingsLink()->click();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(view->quitLink(), nullptr) << "given no quit (the tray has one), the window offers none";
}

TEST_F(ContentViewTest, LinksOpenTheNotesSheetOrAnApplicationAndIgnoreTheRest) {
    using Opened = std::optional<DesktopApp>;
    // For each link: whether the notes sheet opens, whether it opens composing, and which desktop
    // application, if any, is opened.
    const struct {
        const char* url;
        bool notesSheet;
        bool composing;
        Opened opened;
    } cases[] = {
        {"plyxwidgets://notes/new", true, true, {}},
        {"plyxwidgets://notes/new?from=widget#top", true, true, {}},
        {"plyxwidgets://notes", true, false, {}},
        {"plyxwidgets://notes/", true, false, {}},
        {"plyxwidgets://notes/edit", true, false, {}},
        {"plyxwidgets://notes/new/", true, false, {}},  // the path must be exactly "/new"
        {"plyxwidgets://open/weather", false, false, DesktopApp::weather},
        {"plyxwidgets://open/calendar", false, false, DesktopApp::calendar},
        {"plyxwidgets://open/reminders", false, false, DesktopApp::reminders},
        {"plyxwidgets://open/widgets/today/calendar", false, false, DesktopApp::calendar},  // the last component
        {"plyxwidgets://open/weather/", false, false, DesktopApp::weather},
        {"plyxwidgets://open/remind%65rs", false, false, DesktopApp::reminders},
        {"plyxwidgets://open/Weather", false, false, {}},
        {"plyxwidgets://open/mail", false, false, {}},
        {"plyxwidgets://open/", false, false, {}},
        {"plyxwidgets://open", false, false, {}},
        {"plyxwidgets://Notes/new", false, false, {}},
        {"plyxwidgets://other/new", false, false, {}},
        {"plyxwidgets:notes/new", false, false, {}},  // no host
        {"PlyxWidgets://notes/new", false, false, {}},
        {"https://notes/new", false, false, {}},
        {"notes/new", false, false, {}},
        {"", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case starts from the theme screen with no opened applications and a zero hide
        // count, so every count belongs to this link alone.
        view->setSelection(SidebarItem::theme());
        apps->opened.clear();
        hidden = 0;
        view->handleLink(c.url);
        settle();
        EXPECT_EQ(view->showNotesManager(), c.notesSheet);
        ASSERT_EQ(view->notesSheet() != nullptr, c.notesSheet);
        if (c.notesSheet) {
            EXPECT_TRUE(view->notesSheet()->isVisible());
            EXPECT_EQ(view->notesStartComposing(), c.composing);
            EXPECT_EQ(sheetComposing(), c.composing);
            // The notes widgets show behind the sheet.
            EXPECT_EQ(view->selection(), SidebarItem::of(Category::notes));
            // The sheet is closed before the next case, so every case starts with none.
            view->notesSheet()->reject();
            settle();
            EXPECT_FALSE(view->showNotesManager());
        } else {
            EXPECT_EQ(view->selection(), SidebarItem::theme());
        }
        if (c.opened) {
            // Opening an application also hides the window exactly once.
            EXPECT_EQ(apps->opened, std::vector<std::string>{test::FakeApps::locationOf(*c.opened)});
            EXPECT_EQ(hidden, 1);
        } else {
            EXPECT_TRUE(apps->opened.empty());
            EXPECT_EQ(hidden, 0);
        }
    }
}

TEST_F(ContentViewTest, AnApplicationThatIsNotInstalledLeavesTheWindowAsItIs) {
    apps->installed = {DesktopApp::weather};
    view->handleLink("plyxwidgets://open/calendar");
    // The view looks the application up, finds it missing, and then neither opens anything nor
    // hides the window.
    EXPECT_EQ(apps->located, std::vector<DesktopApp>{DesktopApp::calendar});
    EXPECT_TRUE(apps->opened.empty());
    EXPECT_EQ(hidden, 0);
}

TEST_F(ContentViewTest, TheNotesActionOpensTheListEvenAfterAComposingLink) {
    view->handleLink("plyxwidgets://notes/new");
    settle();
    ASSERT_TRUE(view->notesSheet());
    EXPECT_TRUE(sheetComposing());
    view->notesSheet()->reject();
    settle();

    view->setSelection(SidebarItem::wallpapers());
    // The action is kept as a value. Unlike the notes link, it opens the list rather than
    // composing, and it leaves the selection where it was.
    const auto action = view->openNotesManager();
    action();
    settle();
    EXPECT_TRUE(view->showNotesManager());
    ASSERT_TRUE(view->notesSheet());
    EXPECT_FALSE(view->notesStartComposing());
    EXPECT_FALSE(sheetComposing());
    EXPECT_EQ(view->selection(), SidebarItem::wallpapers());  // the action leaves the selection alone

    // Asked again while open: the same sheet stays.
    QDialog* sheet = view->notesSheet();
    action();
    settle();
    EXPECT_EQ(view->notesSheet(), sheet);

    // Hidden with every other window (never closed): asked again, it comes back.
    sheet->hide();
    action();
    settle();
    EXPECT_EQ(view->notesSheet(), sheet);
    EXPECT_TRUE(sheet->isVisible());

    // An action kept past the window does nothing.
    view.reset();
    settle();
    // The view is gone; the call must return without touching it.
    action();
}

TEST_F(ContentViewTest, ManageNotesInTheGalleryOpensTheSheetOnTheList) {
    view->handleLink("plyxwidgets://notes/new");
    settle();
    // A composing sheet is opened and closed first, so the button's list mode is not left over
    // from an earlier sheet.
    view->notesSheet()->reject();
    settle();
    ASSERT_NE(gallery(), nullptr);
    ASSERT_NE(gallery()->manageNotesButton(), nullptr);
    gallery()->manageNotesButton()->click();
    settle();
    ASSERT_TRUE(view->notesSheet());
    EXPECT_FALSE(sheetComposing());
}

TEST_F(ContentViewTest, ManageHabitsInTheFocusGalleryOpensTheHabitsSheet) {
    view->setSelection(SidebarItem::of(Category::focus));
    settle();
    ASSERT_NE(gallery(), nullptr);
    // The habits sheet is made only on demand: there is none before the click and exactly one
    // after it.
    EXPECT_TRUE(view->findChildren<HabitsManagerView*>().isEmpty());
    gallery()->manageHabitsButton()->click();
    settle();
    const auto sheets = view->findChildren<HabitsManagerView*>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets.front()->isVisible());
    sheets.front()->reject();
    settle();
}

TEST_F(ContentViewTest, AddToDesktopPlacesTheSelectedWidgetAndOpensTheGuideNamingIt) {
    const auto guide = [this] { return view->findChild<AddWidgetGuide*>(); };
    // With nothing chosen, the guide opens without a widget name and nothing is placed. Pressing
    // done closes it, and after settle it is gone.
    gallery()->addButton()->click();
    settle();
    ASSERT_NE(guide(), nullptr);
    EXPECT_FALSE(guide()->widgetName().has_value());
    EXPECT_TRUE(placer->kinds.empty());
    guide()->doneButton()->click();
    settle();
    EXPECT_EQ(guide(), nullptr);

    const CatalogWidget chosen = gallery()->widgets().at(3);
    // Tapping a widget in the gallery chooses it, and the next add both places that kind and names
    // it in the guide.
    gallery()->tap(chosen.kind);
    gallery()->addButton()->click();
    settle();
    EXPECT_EQ(placer->kinds, std::vector<std::string>{chosen.kind});
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->widgetName(), QString::fromUtf8(chosen.name));
}

TEST_F(ContentViewTest, TheGalleryShowsTheConnectBannerUntilAccessIsGranted) {
    view->setSelection(SidebarItem::of(Category::reminders));
    settle();
    auto* banner = dynamic_cast<ConnectBanner*>(gallery()->banner());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "Connect Reminders so these widgets show your real list.");
    banner->connectButton()->click();
    // The click only asks the sources for access; the banner stays until access is granted.
    EXPECT_EQ(sources->reminderRequests, 1);

    sources->grantReminders();
    settle();
    EXPECT_EQ(gallery()->banner(), nullptr);

    view->setSelection(SidebarItem::of(Category::clocks));
    settle();
    // The clocks gallery has no banner at all.
    EXPECT_EQ(gallery()->banner(), nullptr);
}

// At the smallest size the window allows, every control of the theme editor
// can be reached: shown whole, or inside the settings' scroll area where
// scrolling to it shows it whole.
TEST_F(ContentViewTest, TheThemeEditorReachesEveryControlAtTheSmallestWindow) {
    view->resize(ContentView::kMinWidth, ContentView::kMinHeight);
    auto* scroll = openThemeSettings();
    ASSERT_NE(scroll, nullptr);
    auto* editor = view->detail();
    // A control stretched across the settings (the follow check box) is
    // reached when what it draws, its own size from its leading edge, shows.
    auto drawnSize = [](QWidget* w) { return w->sizeHint().isValid() ? w->size().boundedTo(w->sizeHint()) : w->size(); };
    // Both rectangles are mapped into the view's coordinates, so nesting does not matter.
    auto within = [&](QWidget* w, QWidget* frame) {
        return QRect(frame->mapTo(view.get(), QPoint(0, 0)), frame->size())
            .contains(QRect(w->mapTo(view.get(), QPoint(0, 0)), drawnSize(w)));
    };

    QList<QWidget*> controls;
    for (auto* b : editor->findChildren<QAbstractButton*>()) controls << b;
    // At least 16: five swatches, one well, one follow box, three cards, two segments, three more
    // and the apply button.
    ASSERT_GE(controls.size(), 5 + 1 + 1 + 3 + 2 + 3 + 1); // swatches, well, follow, cards, segments, apply
    for (QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString() + " " + c->accessibleName().toStdString());
        if (scroll->widget()->isAncestorOf(c)) {
            if (c->width() <= scroll->viewport()->width()) {
                scroll->ensureWidgetVisible(c, 0, 0);
            } else {
                // A control wider than the viewport is scrolled so its leading edge is at the
                // viewport's left. This is set again after ensureWidgetVisible, which can move the
                // horizontal position.
                scroll->horizontalScrollBar()->setValue(c->mapTo(scroll->widget(), QPoint(0, 0)).x());
                scroll->ensureWidgetVisible(c, 0, 0);
                scroll->horizontalScrollBar()->setValue(c->mapTo(scroll->widget(), QPoint(0, 0)).x());
            }
            // Lets the scroll and the layout take effect before geometry is read.
            settle();
            EXPECT_TRUE(within(c, scroll->viewport()) && within(c, view.get())) << "scrolled to, it shows whole";
        } else {
            EXPECT_TRUE(within(c, view.get())) << "outside the scroll area, it shows whole";
        }
    }
}

// The settings column scrolls only where there is something to scroll: at
// the window's first size everything fits and no scroll bar shows; at its
// smallest every choice and every description lies inside the column's
// width, so nothing needs scrolling sideways.
TEST_F(ContentViewTest, TheThemeEditorScrollsOnlyDownAndOnlyWhenItMust) {
    auto* scroll = openThemeSettings();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "at 1144 by 720 the settings fit";
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    view->resize(ContentView::kMinWidth, ContentView::kMinHeight);
    settle();
    if (auto dir = test::artifactsDir())
        view->grab().save(QString::fromStdString((*dir / "theme-editor-smallest.png").string()));
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "nothing sticks out sideways";
    // The right bound is in the scroll content's coordinates, the same space as each widget's
    // rectangle.
    const int right = scroll->viewport()->width();
    QList<QWidget*> shown;
    for (auto* b : scroll->widget()->findChildren<QAbstractButton*>()) shown << b;
    for (auto* l : scroll->widget()->findChildren<QLabel*>()) shown << l;
    // At least 26: the buttons, four section titles with their subtitles, and one description.
    ASSERT_GE(shown.size(), 5 + 1 + 1 + 3 + 2 + 3 + 4 * 2 + 1); // buttons, section titles and subtitles, description
    for (QWidget* w : shown) {
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->accessibleName().toStdString());
        const QRect at(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
        EXPECT_GE(at.left(), 0);
        EXPECT_LE(at.right(), right - 1) << "inside the column's width";
        // What the control itself needs fits in what it was given.
        EXPECT_GE(w->width(), w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width());
        if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) {
            // A wrapped label must be tall enough for all of its lines at its current width.
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << "every line of " << l->text().toStdString();
        }
    }
}

TEST(ThemeWheelIconTest, FourQuartersClockwiseFromTheTop) {
    test::widgetsApp();
    QImage image(140, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        ThemeWheelIcon::paint(p, QRectF(0, 0, 140, 140));
    }
    // One sample per quarter, 30 in from the top or bottom and 40 in from the left or right edge,
    // each compared with an exact color.
    EXPECT_EQ(image.pixelColor(100, 30), QColor(215, 25, 33));    // top right
    EXPECT_EQ(image.pixelColor(100, 110), QColor(245, 245, 245)); // bottom right
    EXPECT_EQ(image.pixelColor(40, 110), QColor(138, 138, 138));  // bottom left
    EXPECT_EQ(image.pixelColor(40, 30), QColor(76, 76, 76));      // top left
    // The corner lies outside the 140-wide disc, so it stays transparent.
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);                 // a disc, not a square
}

} // namespace
} // namespace plyx
