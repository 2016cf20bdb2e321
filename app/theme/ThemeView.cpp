/*
 * Builds the theme editor page: a scrolling column of four setting sections (accent, numerals,
 * labels, surface) beside a preview column, all editing a private draft ThemeSettings rather than
 * the store. Every control sends its change through edit, which mutates the draft, calls refresh
 * and then emits draftChanged. refresh is the one place where the swatches, cards, checkbox,
 * segments, captions and preview read their state from the draft, so every section must be built,
 * with its member pointers set, before the constructor's final refresh. apply writes the draft to
 * the store, reloads the widget timelines and shows a confirmation that a scheduled callback later
 * clears. A show that is not spontaneous reloads the draft from the store, dropping unapplied
 * edits.
 */
#include "app/theme/ThemeView.h"

#include "app/theme/ThemeControls.h"
#include "app/theme/ThemeFonts.h"
#include "app/theme/ThemeOptions.h"
#include "app/theme/ThemePreviewColumn.h"
#include "app/theme/WrapLayout.h"
#include "shared/foundation/ThemeSettings.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "shared/foundation/PlyxFonts.h"
#include "shared/foundation/PlyxTokens.h"
#include "shared/foundation/ThemeStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace plyx {

namespace {
QColor qcolor(const ui::Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }
// Converts any colour spec to RGB first so the float channels are meaningful; alpha is not carried
// over, so only the red, green and blue of a picked colour reach the custom accent.
ui::Color uiColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return ui::Color::rgb(rgb.redF(), rgb.greenF(), rgb.blueF());
}

// The palette's WindowText entry is overridden only when `color` is given; otherwise the label
// keeps the palette it inherits.
QLabel* label(const QString& text, const QFont& font, QWidget* parent, std::optional<QColor> color = std::nullopt) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    if (color) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, *color);
        l->setPalette(pal);
    }
    return l;
}

// The scheduler the editor runs with: a single-shot timer tied to `context`, so `done` is not
// called if the context is destroyed before the delay ends. It is held in scheduler_ and called by
// apply.
void defaultSchedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> done) {
    QTimer::singleShot(delay, context, std::move(done));
}
} // namespace

// The draft starts as a copy of ThemeStore::current(); the showEvent reload reads
// theme_.settings() instead.
ThemeView::ThemeView(ThemeStore& theme, QWidget* parent)
    : QWidget(parent), theme_(theme), draft_(std::make_unique<ThemeSettings>(ThemeStore::current())),
      scheduler_(defaultSchedule) {
    setObjectName("ThemeView");
    setWindowTitle(kTitle);
    setProperty("navigationSubtitle", QString(kSubtitle));

    auto* sections = new QWidget;
    auto* stack = new QVBoxLayout(sections);
    // No right margin here and no left margin on previewBox, so the 16-point column spacing alone
    // separates the settings from the preview.
    stack->setContentsMargins(20, 20, 0, 20);
    stack->setSpacing(14);
    stack->addWidget(accentSection());
    stack->addWidget(numeralsSection());
    stack->addWidget(labelsSection());
    stack->addWidget(surfaceSection());
    // The stretch keeps the sections packed at the top when the scroll area is taller than they
    // are.
    stack->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("settingsScroll");
    scroll->setWidget(sections);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Scroll bars only where there is something to scroll. The sections wrap
    // their rows and texts to the width they are given, so at the window's
    // smallest size they still fit the column and only scroll down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Neither the viewport nor the sections fill a background, so the page's own background shows
    // behind the section cards.
    scroll->viewport()->setAutoFillBackground(false);
    sections->setAutoFillBackground(false);

    preview_ = new ThemePreviewColumn(this);
    // The preview's button is the only route to apply in this file.
    connect(preview_, &ThemePreviewColumn::applyClicked, this, &ThemeView::apply);

    auto* previewBox = new QVBoxLayout;
    previewBox->setContentsMargins(0, 20, 20, 20);
    previewBox->addWidget(preview_);

    // The page's title and subtitle head it, as the gallery and the
    // wallpapers panes head theirs.
    auto* header = new QWidget(this);
    header->setObjectName("header");
    auto* titles = new QVBoxLayout(header);
    titles->setContentsMargins(20, 10, 20, 0);
    titles->setSpacing(0);
    auto* title = new QLabel(kTitle, header);
    title->setObjectName("title");
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(kSubtitle, header);
    subtitle->setObjectName("subtitle");
    // The placeholder-text role gives the subtitle a dimmer colour than the title without a fixed
    // colour.
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(title);
    titles->addWidget(subtitle);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);
    // The scroll area takes stretch 1, so it gets all the width the preview column leaves; the
    // preview keeps its own width.
    columns->addWidget(scroll, 1);
    columns->addLayout(previewBox);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    // The columns take all the height below the header.
    page->addLayout(columns, 1);

    // Brings every control and the preview into line with the starting draft; this needs every
    // section built first, since refresh dereferences their pointers.
    refresh();
}

ThemeView::~ThemeView() = default;

const ThemeSettings& ThemeView::draft() const { return *draft_; }

// The well's colour, which stays what was last picked even after a named swatch or the system
// accent replaces it as the accent.
QColor ThemeView::customColor() const { return well_->color(); }

QWidget* ThemeView::accentSection() {
    const auto& s = ThemeOptions::accentSection;
    auto* card = new SectionCard(s.title, s.subtitle);
    card->setObjectName("section.accent");

    // The swatches and the well flow onto a second line in a narrow column;
    // the caption stays at the row's end.
    auto* colours = new QWidget(card);
    colours->setObjectName("accentColours");
    // The swatch boxes leave 3 points around each circle for its ring, so the
    // 14 points between circles are 8 between boxes.
    auto* flow = new WrapLayout(WrapLayout::Cells::natural, 8, colours);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->setContentsMargins(0, 2, 0, 0);
    row->addWidget(colours, 1);
    // The index i ties swatches_[i], the object name "swatch.i" and chooseAccent's argument to
    // ThemeOptions::swatches[i].
    for (size_t i = 0; i < ThemeOptions::swatches.size(); ++i) {
        const auto kind = ThemeOptions::swatches[i];
        auto* swatch = new Swatch(qcolor(ThemeSettings::Accent::named(kind).color()), card);
        swatch->setObjectName(QString("swatch.%1").arg(i));
        swatch->setAccessibleName(QString::fromStdString(ThemeOptions::accentName({ThemeSettings::Accent::named(kind)})));
        // The click passes the swatch's index, not its colour; chooseAccent looks the kind up
        // again.
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { chooseAccent(int(i)); });
        flow->addWidget(swatch);
        swatches_[i] = swatch;
    }
    // The well starts on nothing-red every time the editor is made; it is not
    // loaded from the draft, and picking a colour is what makes it the accent.
    well_ = new ColorWell(qcolor(PlyxTokens::nothingRed), card);
    well_->setObjectName("customSwatch");
    // Every colour the well reports becomes the custom accent at once through customColorChanged.
    connect(well_, &ColorWell::colorChanged, this, &ThemeView::customColorChanged);
    flow->addWidget(well_);
    // Created empty; refresh fills in the accent's name and colours it.
    accentCaption_ = label({}, ThemeFonts::fragmentMono(10, 1.2), card);
    accentCaption_->setObjectName("accentName");
    row->addWidget(accentCaption_);
    card->content()->addLayout(row);

    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    // Four points on each side of the divider separate the colour row from the checkbox.
    card->content()->addSpacing(4);
    card->content()->addWidget(divider);
    card->content()->addSpacing(4);

    follow_ = new QCheckBox(ThemeOptions::kFollowSystemAccent, card);
    follow_->setObjectName("followSystemAccent");
    follow_->setFont(ThemeFonts::system(11));
    connect(follow_, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](ThemeSettings& d) { d.followSystemAccent = on; }); });
    card->content()->addWidget(follow_);
    return card;
}

QWidget* ThemeView::numeralsSection() {
    const auto& s = ThemeOptions::numeralsSection;
    auto* card = new SectionCard(s.title, s.subtitle);
    card->setObjectName("section.numerals");
    // Equal cells: the option cards share the row's width and wrap to fewer columns in a narrow
    // column.
    auto* row = new WrapLayout(WrapLayout::Cells::equal, 10);
    for (size_t i = 0; i < ThemeOptions::numerals.size(); ++i) {
        const auto& option = ThemeOptions::numerals[i];
        auto* optionCard = new OptionCard(card);
        // The object name carries the style's raw value, for example "numerals.<raw value>".
        optionCard->setObjectName(QString("numerals.%1").arg(QString::fromStdString(rawValue(option.style))));
        optionCard->setAccessibleName(option.name);
        auto* content = optionCard->content();
        QFont sample = ThemeFonts::qtFont(PlyxFonts::numerals(24, option.style, ui::FontWeight::bold));
        // The system style draws in the face the widgets draw it in.
        if (!option.fontTag) sample.setFamily(ThemeFonts::systemFaceFamily());
        content->addWidget(label(ThemeOptions::kNumeralSample, sample, optionCard));
        content->addSpacing(8);
        content->addWidget(label(option.name, ThemeFonts::system(11, ui::FontWeight::semibold), optionCard));
        content->addSpacing(2);
        // The tag is the option's own font tag, or the system face's family name in capitals when
        // it has none.
        const QString tag = option.fontTag ? QString(option.fontTag) : ThemeFonts::systemFaceFamily().toUpper();
        auto* tagLabel = label(tag, ThemeFonts::fragmentMono(8.5), optionCard, secondaryForeground(palette()));
        tagLabel->setObjectName("fontTag");
        content->addWidget(tagLabel);
        const auto style = option.style;
        connect(optionCard, &QAbstractButton::clicked, this,
                [this, style] { edit([style](ThemeSettings& d) { d.numerals = style; }); });
        row->addWidget(optionCard);
        // numeralCards_[i] stays paired with ThemeOptions::numerals[i]; refresh relies on that
        // pairing to select the card whose style matches the draft.
        numeralCards_[i] = optionCard;
    }
    card->content()->addLayout(row);
    return card;
}

QWidget* ThemeView::labelsSection() {
    const auto& s = ThemeOptions::labelsSection;
    auto* card = new SectionCard(s.title, s.subtitle);
    card->setObjectName("section.labels");
    auto* row = new WrapLayout(WrapLayout::Cells::equal, 10);
    for (size_t i = 0; i < ThemeOptions::labels.size(); ++i) {
        const auto& option = ThemeOptions::labels[i];
        auto* optionCard = new OptionCard(card);
        optionCard->setObjectName(QString("labels.%1").arg(QString::fromStdString(rawValue(option.style))));
        optionCard->setAccessibleName(option.name);
        auto* content = optionCard->content();
        // Options marked monoSample show their sample in the mono face at 11 points, the rest in
        // the system face at 12.
        const QFont sampleFont = option.monoSample ? ThemeFonts::fragmentMono(11, 1.5) : ThemeFonts::system(12);
        content->addWidget(label(option.sample, sampleFont, optionCard));
        // The gap between sample and name is the option's own nameGap, truncated to whole points.
        content->addSpacing(int(option.nameGap));
        content->addWidget(label(option.name, ThemeFonts::system(11, ui::FontWeight::semibold), optionCard));
        const auto style = option.style;
        connect(optionCard, &QAbstractButton::clicked, this,
                [this, style] { edit([style](ThemeSettings& d) { d.labels = style; }); });
        row->addWidget(optionCard);
        labelCards_[i] = optionCard;
    }
    card->content()->addLayout(row);
    return card;
}

QWidget* ThemeView::surfaceSection() {
    const auto& s = ThemeOptions::surfaceSection;
    auto* card = new SectionCard(s.title, s.subtitle);
    card->setObjectName("section.surface");

    // A segmented picker: one checkable segment per style, exactly one on.
    auto* picker = new QWidget(card);
    picker->setAccessibleName(ThemeOptions::kSurfacePickerLabel);
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    // The group is exclusive, so checking one segment in refresh unchecks the rest.
    surfaces_ = new QButtonGroup(this);
    surfaces_->setExclusive(true);
    for (size_t i = 0; i < ThemeOptions::surfaces.size(); ++i) {
        const auto& option = ThemeOptions::surfaces[i];
        auto* segment = new QPushButton(option.segment, picker);
        segment->setObjectName(QString("surface.%1").arg(QString::fromStdString(rawValue(option.style))));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // As narrow as its word needs: the style's minimum push-button width
        // would make the three wider than a narrow column.
        segment->setMinimumWidth(segment->fontMetrics().horizontalAdvance(segment->text()) + 24);
        // Each button's id is its index in ThemeOptions::surfaces; the idClicked handler maps the
        // id back to the style.
        surfaces_->addButton(segment, int(i));
        segments->addWidget(segment);
    }
    // idClicked follows user clicks; the setChecked calls in refresh do not emit clicked, so
    // refresh does not loop back into edit.
    connect(surfaces_, &QButtonGroup::idClicked, this, [this](int id) {
        const auto style = ThemeOptions::surfaces[size_t(id)].style;
        edit([style](ThemeSettings& d) { d.surface = style; });
    });
    card->content()->addWidget(picker);
    card->content()->addSpacing(6);
    surfaceDescription_ = label({}, ThemeFonts::system(10), card, secondaryForeground(palette()));
    surfaceDescription_->setObjectName("surfaceDescription");
    surfaceDescription_->setWordWrap(true);
    card->content()->addWidget(surfaceDescription_);
    return card;
}

// Picking a named swatch also switches off following the system accent, and refresh then unchecks
// the box.
void ThemeView::chooseAccent(int swatch) {
    const auto kind = ThemeOptions::swatches[size_t(swatch)];
    edit([kind](ThemeSettings& d) {
        d.accent = ThemeSettings::Accent::named(kind);
        d.followSystemAccent = false;
    });
}

// The hex string outlives the by-reference capture because edit runs the change before it returns.
void ThemeView::customColorChanged(const QColor& color) {
    const std::string hex = hexString(uiColor(color));
    edit([&hex](ThemeSettings& d) {
        d.accent = ThemeSettings::Accent::custom(hex);
        d.followSystemAccent = false;
    });
}

// The order matters: the draft changes, the controls are refreshed, and only then are listeners
// told, so they see a consistent page.
void ThemeView::edit(const std::function<void(ThemeSettings&)>& change) {
    change(*draft_);
    refresh();
    emit draftChanged();
}

void ThemeView::refresh() {
    const ThemeSettings& d = *draft_;
    // Each swatch's ring is decided by ThemeOptions::swatchSelected from the whole draft, not by
    // the index last clicked.
    for (size_t i = 0; i < swatches_.size(); ++i) swatches_[i]->setSelected(ThemeOptions::swatchSelected(d, ThemeOptions::swatches[i]));

    accentCaption_->setText(QString::fromStdString(ThemeOptions::accentName(d)));
    QPalette captionPal = accentCaption_->palette();
    // While following the system accent the caption is drawn in the secondary foreground;
    // otherwise in the accent's own colour.
    captionPal.setColor(QPalette::WindowText,
                        d.followSystemAccent ? secondaryForeground(palette()) : qcolor(d.accent.color()));
    accentCaption_->setPalette(captionPal);

    {
        // Blocked so that setChecked does not emit toggled, which would call edit, refresh again
        // and emit a second draftChanged.
        const QSignalBlocker block(follow_);
        follow_->setChecked(d.followSystemAccent);
    }
    for (size_t i = 0; i < numeralCards_.size(); ++i)
        numeralCards_[i]->setSelected(ThemeOptions::numerals[i].style == d.numerals);
    for (size_t i = 0; i < labelCards_.size(); ++i) labelCards_[i]->setSelected(ThemeOptions::labels[i].style == d.labels);
    // Only the segment whose style matches the draft is checked here; the exclusive group unchecks
    // the others.
    for (size_t i = 0; i < ThemeOptions::surfaces.size(); ++i)
        if (ThemeOptions::surfaces[i].style == d.surface) surfaces_->button(int(i))->setChecked(true);
    surfaceDescription_->setText(ThemeOptions::surfaceDescription(d.surface));

    preview_->setTheme(d);
}

// A show the system sends, such as a window restored from the task bar, keeps the draft as it is.
void ThemeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each visit opens on the theme in force; edits left unapplied on an
    // earlier visit are gone. A window coming back from the task bar is not
    // a new visit.
    if (event->spontaneous()) return;
    *draft_ = theme_.settings();
    refresh();
    emit draftChanged();
}

// The store is written first, then the widget timelines are reloaded, so they read the new
// settings.
void ThemeView::apply() {
    theme_.setSettings(*draft_);
    widgetkit::WidgetCenter::reloadAllTimelines();
    setApplied(true);
    // Each press waits on its own and is never cancelled: an earlier press's
    // wait may end the confirmation of a later one, as a plain timer would.
    scheduler_(kConfirmation, this, [this] { setApplied(false); });
}

// Keeps the flag and passes it to the preview's button, which shows the applied caption while it
// is true.
void ThemeView::setApplied(bool applied) {
    applied_ = applied;
    preview_->setApplied(applied);
}

} // namespace plyx
