/*
 * Runs the habits sheet. The constructor lays out a name field with an Add button over an inset
 * list. Every add, check-in or removal goes through ExtrasStore and then showStoredAndReload,
 * which re-reads the stored list, rebuilds every row from it and reloads the habits widget.
 * `habits_` only holds what the store last returned and is never written back.
 */
#include "app/habits/HabitsManagerView.h"

#include "app/habits/HabitCheckButton.h"
#include "app/sheets/ElidedLabel.h"
#include "app/sheets/InsetList.h"
#include "app/sheets/SheetParts.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "platform/coding/Uuid.h"
#include "shared/models/HabitItem.h"
#include "shared/stores/ExtrasStore.h"
#include "widgets/timelines/TapToLogWidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plyx {

namespace {
// When the store returns no list, the built-in samples are shown instead. The samples are built on
// every call, even when a stored list exists, because value_or takes its argument already
// evaluated.
std::vector<HabitItem> storedOrSamples() { return ExtrasStore::habits().value_or(HabitItem::samples()); }
} // namespace

// `habits_` is filled in the initializer list, before the body runs. showHabits comes last because
// it needs `list_` to exist.
HabitsManagerView::HabitsManagerView(QWidget* parent) : QDialog(parent), habits_(storedOrSamples()) {
    auto* column = sheets::openSheet(*this, "habitsManager", tr("Habits"), QSize(kWidth, kHeight));

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(16, 16, 16, 16);
    nameRow->setSpacing(8);
    name_ = new QLineEdit(this);
    name_->setObjectName("name");
    name_->setPlaceholderText(tr(kPlaceholder));
    // Routes the field's key presses through eventFilter below, where Return is taken.
    name_->installEventFilter(this);
    add_ = new QPushButton(tr("Add"), this);
    add_->setObjectName("add");
    // Keeps Add from becoming the dialog's default button when it takes the focus.
    add_->setAutoDefault(false);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(add_);
    column->addLayout(nameRow);

    list_ = new sheets::InsetList(this);
    list_->addTo(*column);

    connect(name_, &QLineEdit::textChanged, this, [this] { add_->setEnabled(!trimmedName().isEmpty()); });
    connect(add_, &QPushButton::clicked, this, &HabitsManagerView::add);
    // Starts disabled because the field is empty and textChanged has not fired yet.
    add_->setEnabled(false);
    showHabits();
}

HabitsManagerView::~HabitsManagerView() = default;

bool HabitsManagerView::eventFilter(QObject* watched, QEvent* event) {
    // Return in the name field adds the habit and goes no further: the
    // dialog would otherwise take it for "Done".
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // add itself ignores a blank name, yet the key is still consumed, so Return on an
            // empty field does nothing at all.
            add();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HabitsManagerView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The sheet opens to type a habit: the field has the cursor, not "Done"
    // (first in the tab order), which would take Return and close the sheet.
    if (!event->spontaneous()) name_->setFocus(Qt::OtherFocusReason);
}

QString HabitsManagerView::trimmedName() const {
    // Spaces and tabs only: a name's own line breaks stay.
    return sheets::trimmedOf(name_->text(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

void HabitsManagerView::add() {
    const QString name = trimmedName();
    if (name.isEmpty()) return;
    HabitItem habit{Uuid::random(), name.toStdString(), {}};
    // The lambda receives the list as stored at this moment and returns it with the habit
    // appended; the result says whether the store took it.
    const bool stored = ExtrasStore::updateHabits([&](std::vector<HabitItem> list) -> std::optional<std::vector<HabitItem>> {
        list.push_back(habit);
        return list;
    });
    if (stored) name_->clear();
    // Runs whether or not the store took the habit, so the rows always mirror the store.
    showStoredAndReload();
}

void HabitsManagerView::checkIn(const Uuid& id) {
    ExtrasStore::toggleHabitToday(id);
    showStoredAndReload();
}

void HabitsManagerView::remove(const Uuid& id) {
    ExtrasStore::updateHabits([&](std::vector<HabitItem> list) -> std::optional<std::vector<HabitItem>> {
        // erase_if counts the removed habits. Zero means the id is already gone, and in that case
        // the lambda returns no list instead of an unchanged one.
        if (std::erase_if(list, [&](const HabitItem& h) { return h.id == id; }) == 0) return std::nullopt;
        return list;
    });
    showStoredAndReload();
}

void HabitsManagerView::showStoredAndReload() {
    habits_ = storedOrSamples();
    showHabits();
    widgetkit::WidgetCenter::reloadTimelines(HabitsWidget.kind);
}

void HabitsManagerView::showHabits() {
    list_->clear();
    for (const HabitItem& habit : habits_) list_->addRow(row(habit));
    if (habits_.empty()) list_->addRow(sheets::emptyText(list_->body(), tr(kEmptyText)));
}

QWidget* HabitsManagerView::row(const HabitItem& habit) {
    auto* row = new QWidget(list_->body());
    row->setObjectName("habitRow");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);

    auto* name = new sheets::ElidedLabel(QString::fromStdString(habit.name), row);
    name->setObjectName("habitName");
    line->addWidget(name, 1);

    auto* check = new HabitCheckButton(habit.checkins, row);
    auto* remove = sheets::symbolButton(row, "delete");
    sheets::setSymbol(remove, "trash", sheets::foreground(*this, sheets::Level::secondary));
    line->addWidget(check);
    line->addWidget(remove);

    // Copied out because `habits_` is replaced on the next reload, which would leave a reference
    // to `habit` dangling in the lambdas.
    const Uuid id = habit.id;
    connect(check, &QToolButton::clicked, this, [this, id] { checkIn(id); });
    // `this->` is needed because the local button named `remove` hides the member function.
    connect(remove, &QToolButton::clicked, this, [this, id] { this->remove(id); });
    return row;
}

} // namespace plyx
