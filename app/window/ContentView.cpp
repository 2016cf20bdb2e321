/*
 * Builds the main window's content as a horizontal splitter with a sidebar on the left and a
 * holder on the right that shows one detail screen at a time. Picking a sidebar row, a link or a
 * direct call all go through setSelection. It maps between items and row numbers with rowOf and
 * itemAt, moves the list's highlight with signals blocked, and rebuilds the pane through
 * showDetail only when needed. Search text is kept here and passed on to whichever pane accepts
 * it. The notes sheet is made on demand and held by a guarded pointer, so a closed, deleted sheet
 * is simply made again.
 */
#include "app/window/ContentView.h"

#include "app/window/DesktopApps.h"
#include "app/window/ThemeWheelIcon.h"
#include "app/window/WindowLinks.h"
#include "app/window/gallerykit/ConnectSources.h"
#include "app/window/gallerykit/DesignFont.h"
#include "app/window/gallerykit/DesktopPlacer.h"
#include "app/window/gallerykit/PlyxBadge.h"
#include "platform/ui/Symbols.h"
#include "shared/foundation/ThemeStore.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>
#include <variant>

namespace plyx {

namespace {

constexpr const char* kAllTitle = "All Widgets";
constexpr const char* kAllSymbol = "circle.grid.3x3.fill";
constexpr const char* kWallpapersTitle = "Wallpapers";
constexpr const char* kWallpapersSymbol = "photo.on.rectangle";
constexpr const char* kThemeTitle = "Theme";
constexpr const char* kSettingsSymbol = "gearshape";
constexpr const char* kProductName = "Plyx";
constexpr int kRowIconSide = 16;

/// Rows before the categories ("All Widgets") and after them ("Wallpapers", "Theme").
constexpr int kRowsBefore = 1;

// Counted anew on each call, so the row arithmetic in rowOf and itemAt follows the catalog's
// category list as it is at that moment.
int categoryCount() { return static_cast<int>(WidgetCatalog::allCategories().size()); }

QIcon symbolIcon(const char* name) { return QIcon(QString::fromStdString(ui::symbolFile(name))); }

/// The sidebar's header: the product's tile and name.
QWidget* makeHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName("sidebarHeader");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 2, 16, 10);
    row->setSpacing(10);
    row->addWidget(new PlyxBadge(26, 8, 15, header), 0, Qt::AlignVCenter);
    auto* name = new QLabel(kProductName, header);
    name->setFont(designFont(name->font(), 15, true));
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return header;
}

} // namespace

ContentView::ContentView(ContentEnvironment env, QWidget* parent) : QWidget(parent), env_(std::move(env)) {
    setMinimumSize(kMinWidth, kMinHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    split_ = new QSplitter(Qt::Horizontal, this);
    // Neither pane can be dragged down to nothing; the sidebar is also held between kSidebarMin
    // and kSidebarMax.
    split_->setChildrenCollapsible(false);
    layout->addWidget(split_);

    split_->addWidget(buildSidebar());
    detailHolder_ = new QWidget(split_);
    detailHolder_->setObjectName("detail");
    auto* detailLayout = new QVBoxLayout(detailHolder_);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    split_->addWidget(detailHolder_);
    // The sidebar keeps its width when the window grows, and all extra width goes to the detail
    // pane.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({kSidebarIdeal, 1000});

    // A theme change redraws the window, and so every preview in it.
    connect(&env_.theme, &ThemeStore::settingsChanged, this, [this] { update(); });

    // This must run after buildSidebar, because setSelection reads list_. selection_ already
    // starts as all(), so it is the missing detail widget, not a changed selection, that makes
    // this first call build a pane.
    setSelection(SidebarItem::all());
}

ContentView::~ContentView() = default;

QWidget* ContentView::buildSidebar() {
    auto* sidebar = new QWidget(this);
    sidebar->setObjectName("sidebar");
    sidebar->setMinimumWidth(kSidebarMin);
    sidebar->setMaximumWidth(kSidebarMax);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);

    column->addWidget(makeHeader(sidebar));

    search_ = new QLineEdit(sidebar);
    search_->setObjectName("search");
    search_->setPlaceholderText(kSearchPrompt);
    search_->setClearButtonEnabled(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(10, 0, 10, 8);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);
    connect(search_, &QLineEdit::textChanged, this, &ContentView::setSearchText);

    list_ = new QListWidget(sidebar);
    list_->setObjectName("sidebarList");
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(kRowIconSide, kRowIconSide));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sidebar rows: roomier than a plain list, on the window's own background.
    list_->setStyleSheet("QListWidget { background: transparent; } QListWidget::item { padding: 4px 8px; }");
    // The theme wheel icon is drawn for the screen's pixel ratio at the time the sidebar is built.
    const double dpr = devicePixelRatioF();
    // The rows must be added in the order rowOf and itemAt assume. With 5 categories: "All
    // Widgets" is row 0, the categories are rows 1 to 5, "Wallpapers" is row 6 and "Theme" is row
    // 7.
    new QListWidgetItem(symbolIcon(kAllSymbol), kAllTitle, list_);
    for (const auto category : WidgetCatalog::allCategories())
        new QListWidgetItem(symbolIcon(WidgetCatalog::symbol(category)), WidgetCatalog::label(category), list_);
    new QListWidgetItem(symbolIcon(kWallpapersSymbol), kWallpapersTitle, list_);
    new QListWidgetItem(ThemeWheelIcon::icon(dpr, kRowIconSide), kThemeTitle, list_);
    // An emptied selection becomes nullopt. A picked row becomes its item, so a click reaches
    // setSelection with a row the list already shows.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const auto rows = list_->selectionModel()->selectedRows();
        setSelection(rows.isEmpty() ? std::nullopt : std::optional<SidebarItem>(itemAt(rows.first().row())));
    });
    column->addWidget(list_, 1);

    settings_ = new QToolButton(sidebar);
    settings_->setObjectName("settingsLink");
    settings_->setText(kSettingsTitle);
    settings_->setIcon(symbolIcon(kSettingsSymbol));
    settings_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    settings_->setAutoRaise(true);
    settings_->setForegroundRole(QPalette::PlaceholderText);
    settings_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(settings_, &QToolButton::clicked, this, [this] {
        // openSettings may be empty, and then the button does nothing.
        if (env_.openSettings) env_.openSettings();
    });
    auto* settingsRow = new QHBoxLayout;
    settingsRow->setContentsMargins(16, 12, 16, 12);
    settingsRow->addWidget(settings_, 1, Qt::AlignLeft);
    // Without a tray there is no menu to quit from: the window offers it.
    if (env_.quitApplication) {
        quit_ = new QToolButton(sidebar);
        quit_->setObjectName("quitLink");
        quit_->setText(kQuitTitle);
        quit_->setAutoRaise(true);
        quit_->setForegroundRole(QPalette::PlaceholderText);
        connect(quit_, &QToolButton::clicked, this, [this] { env_.quitApplication(); });
        settingsRow->addWidget(quit_, 0, Qt::AlignRight);
    }
    column->addLayout(settingsRow);
    return sidebar;
}

// A sidebar item becomes a row number. For example, the third category in allCategories() gives
// row 3, and with 5 categories the theme row is 1 + 5 + 1 = 7.
int ContentView::rowOf(const SidebarItem& item) {
    switch (item.kind) {
    case SidebarItem::Case::all: return 0;
    case SidebarItem::Case::category: {
        const auto all = WidgetCatalog::allCategories();
        for (int i = 0; i < int(all.size()); ++i)
            if (all[i] == item.category) return kRowsBefore + i;
        // A category missing from the catalog has no row; setSelection then clears the list's
        // selection but still keeps the item.
        return -1;
    }
    case SidebarItem::Case::wallpapers: return kRowsBefore + categoryCount();
    case SidebarItem::Case::theme: return kRowsBefore + categoryCount() + 1;
    }
    return -1;
}

// A row number becomes a sidebar item. Any row at or below 0 gives all(), and any row past the
// wallpapers row gives theme(). For example, with 5 categories, row 9 is treated as theme.
SidebarItem ContentView::itemAt(int row) {
    if (row <= 0) return SidebarItem::all();
    if (row <= categoryCount()) return SidebarItem::of(WidgetCatalog::allCategories()[row - kRowsBefore]);
    if (row == kRowsBefore + categoryCount()) return SidebarItem::wallpapers();
    return SidebarItem::theme();
}

void ContentView::setSelection(std::optional<SidebarItem> item) {
    // This is worked out before selection_ is overwritten. With no pane yet, the current selection
    // is built even when it is equal to the old one.
    const bool changed = !(item == selection_) || !detail_.widget;
    selection_ = item;
    // Keep the list showing the same row without coming back here.
    const int row = item ? rowOf(*item) : -1;
    const auto selected = list_->selectionModel()->selectedRows();
    const int shown = selected.isEmpty() ? -1 : selected.first().row();
    // The list changes only when it shows a different row. The blocker keeps itemSelectionChanged
    // from calling back into setSelection.
    if (row != shown) {
        QSignalBlocker block(list_);
        list_->clearSelection();
        if (row >= 0) {
            list_->setCurrentRow(row);
            list_->item(row)->setSelected(true);
        }
    }
    if (changed) showDetail();
}

void ContentView::setSearchText(const QString& text) {
    // Repeated text does nothing; this stops the field and the pane from echoing the same value
    // back and forth.
    if (text == searchText_) return;
    searchText_ = text;
    // When the text comes from code rather than typing, the field is updated silently so
    // textChanged does not fire again.
    if (search_->text() != text) {
        QSignalBlocker block(search_);
        search_->setText(text);
    }
    // Only the gallery reads it; the other screens keep it for when a gallery row comes back.
    if (detail_.setSearchText) detail_.setSearchText(text);
}

void ContentView::showDetail() {
    // The old pane is hidden at once, but it is deleted only once control returns to the event
    // loop. This lets a call that came from inside that pane finish first.
    if (detail_.widget) {
        detail_.widget->hide();
        detail_.widget->deleteLater();
    }
    // Only a category selection passes a category to the new pane; every other selection passes
    // nullopt.
    std::optional<CatalogWidget::Category> category;
    if (selection_ && selection_->kind == SidebarItem::Case::category) category = selection_->category;
    detail_ = makeDetailPane(selection_, PaneContext{*this, category, searchText_});
    detailHolder_->layout()->addWidget(detail_.widget);
}

std::function<void()> ContentView::openNotesManager() {
    // The guarded pointer turns a call made after this window is destroyed into a no-op.
    return [window = QPointer<ContentView>(this)] {
        if (!window) return;
        // This resets any composing flag left by a link, so the sheet opens on the list.
        window->notesStartComposing_ = false;
        window->setShowNotesManager(true);
    };
}

void ContentView::setShowNotesManager(bool show) {
    showNotesManager_ = show;
    // Closing leaves sheet_ to clear itself when the dialog is deleted on close.
    if (!show) {
        if (sheet_) sheet_->close();
        return;
    }
    // Already open: it stays as it is, as a sheet does when asked again; one
    // hidden with every other window comes back as it was.
    if (sheet_) {
        if (!sheet_->isVisible()) sheet_->open();
        sheet_->raise();
        return;
    }
    // notesStartComposing_ is read only here, so a flag set while a sheet is already open does not
    // change that sheet.
    QDialog* sheet = makeNotesSheet(*this, notesStartComposing_);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the sheet any way brings the shown flag back to false.
    connect(sheet, &QDialog::finished, this, [this] { showNotesManager_ = false; });
    sheet_ = sheet;
    sheet->open();
}

void ContentView::handleLink(const QString& url) {
    const auto action = WindowLinks::actionFor(url.toStdString());
    if (const auto* notes = std::get_if<WindowLinks::OpenNotes>(&action)) {
        setSelection(SidebarItem::of(CatalogWidget::Category::notes));
        // The flag is set before the sheet is opened, so a newly made sheet starts in the mode the
        // link asked for.
        notesStartComposing_ = notes->composing;
        setShowNotesManager(true);
    } else if (const auto* open = std::get_if<WindowLinks::OpenApp>(&action)) {
        // An app link is ignored when no desktop applications were given or when the app cannot be
        // found.
        if (!env_.apps) return;
        const auto location = env_.apps->locate(open->app);
        if (!location) return;  // nothing to open: this window stays
        // Opened without waiting for it to come up, and this application
        // steps aside at once.
        env_.apps->open(*location);
        if (env_.hideApplication) env_.hideApplication();
    }
}

} // namespace plyx
