/*
 * Builds the Buttons tab: on the left a group holding one grid panel per radio type, each with
 * short and long press boxes per key, plus the long press duration; on the right the one touch
 * call table and the number key table. Each box and table edit passes the user's choice to a
 * ButtonsSettings made for the selected slot, which decides what to store. panels_ and keyBoxes_
 * record each widget with the setting it came from, so refresh can show only the panel for the
 * slot's model and set every box from the codeplug. The tables read row counts, texts and choices
 * through lambdas on every call.
 */
#include "editors/buttons/buttons_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/buttons/buttons_model.h"
#include "session/ccommon.h"
#include "ui/choice_delegate.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/setting_widgets.h"

namespace tamberlin {

namespace {

constexpr int kKeyBoxWidth = 160;

// Turns the model's header texts into the list model's column titles.
QStringList headerTexts(const std::vector<std::string_view>& headers) {
  QStringList texts;
  for (std::string_view header : headers) texts << toQString(header);
  return texts;
}

// A list tall enough to show every row without scrolling.
void fitRows(ListView* list, int rows) {
  // Header, rows and both frame edges: a 24 px header, 4 rows of 30 px and a 1 px frame give 24 +
  // 120 + 2 = 146 px, used as both the minimum and the maximum.
  const int height = list->horizontalHeader()->sizeHint().height() +
                     rows * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth();
  list->setMinimumHeight(height);
  list->setMaximumHeight(height);
}

ListView* createList(const char* name, QWidget* parent) {
  auto* list = new ListView(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

QWidget* titledList(const QString& title, ListView* list, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(title, box);
  // The caption's buddy is the list, so its shortcut moves focus there.
  caption->setBuddy(list);
  column->addWidget(caption);
  column->addWidget(list);
  return box;
}

}  // namespace

TButtonsForm::TButtonsForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  auto* content = new QWidget;

  // Only one panel shows at a time; hidden ones take no room in a box layout.
  auto* keys = new QGroupBox("Programmable Buttons", content);
  auto* keyRows = new QVBoxLayout(keys);
  // All panels are built once here; refresh decides which one is visible.
  for (const KeyPanel& panel : keyPanels()) keyRows->addWidget(createPanel(panel, keys));
  auto* durationForm = new QFormLayout;
  durationForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  keyRows->addSpacing(6);
  keyRows->addLayout(durationForm);
  const ChoiceSetting& duration = longPressDurationSetting();
  longPressDuration_ = createChoiceBox(duration, keys);
  addSettingRow(durationForm, duration.label, longPressDuration_);
  // activated is emitted only on a user choice, so refresh setting the box writes nothing back.
  // The item's data goes on as the choice index to store.
  connect(longPressDuration_, &QComboBox::activated, this, [this](int index) {
    ButtonsSettings(common().selected())
        .chooseLongPressDuration(longPressDuration_->itemData(index).toULongLong());
  });
  auto* left = new QVBoxLayout;
  left->addWidget(keys);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->addWidget(createOneTouchList(content));
  right->addSpacing(12);
  right->addWidget(createNumberKeyList(content));
  right->addStretch(1);

  auto* columns = new QHBoxLayout(content);
  columns->addLayout(left);
  columns->addLayout(right, 1);

  placeInScrollArea(this, content);

  refresh();
}

// A grid of the panel's keys: the label, then the short and the long press box.
QWidget* TButtonsForm::createPanel(const KeyPanel& panel, QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(toQString(panel.name));
  auto* grid = new QGridLayout(widget);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(
      new QLabel(QString::fromUtf8(kShortPressLabel.data(), static_cast<qsizetype>(kShortPressLabel.size())),
                 widget),
      0, 1);
  grid->addWidget(
      new QLabel(QString::fromUtf8(kLongPressLabel.data(), static_cast<qsizetype>(kLongPressLabel.size())),
                 widget),
      0, 2);
  int row = 1;
  for (const ProgrammableKey& key : panel.keys) {
    QComboBox* shortPress = createKeyBox(key.shortPress, widget);
    auto* caption = new QLabel(toQString(key.label), widget);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(shortPress);
    grid->addWidget(caption, row, 0);
    grid->addWidget(shortPress, row, 1);
    grid->addWidget(createKeyBox(key.longPress, widget), row, 2);
    ++row;
  }
  // panels_ keeps the panel's address from keyPanels(), which refresh compares with the slot's
  // panel.
  panels_.emplace_back(&panel, widget);
  return widget;
}

QComboBox* TButtonsForm::createKeyBox(const ChoiceSetting& setting, QWidget* parent) {
  QComboBox* box = createChoiceBox(setting, parent);
  box->setMinimumWidth(kKeyBoxWidth);
  // Every box is recorded, shown or not, so refresh keeps hidden panels current too.
  keyBoxes_.emplace_back(&setting, box);
  // The setting is captured by reference; it lives in the static keyPanels() table, and chooseKey
  // matches it by address, so it must be that very object and not a copy.
  connect(box, &QComboBox::activated, this, [this, &setting, box](int index) {
    ButtonsSettings(common().selected()).chooseKey(setting, box->itemData(index).toULongLong());
  });
  return box;
}

QWidget* TButtonsForm::createOneTouchList(QWidget* parent) {
  oneTouchList_ = createList("OneTouchAccessListView", parent);
  // With no active slot the row count is 0 and the table is empty; otherwise rows and cell texts
  // are read from the slot each time.
  oneTouchModel_ = new ListTableModel(
      headerTexts(oneTouchHeaders()),
      [this] { return ButtonsSettings(common().selected()).active() ? buttons_layout::kOneTouchCount : 0; },
      [this](int row, int column) {
        return QString::fromStdString(
            ButtonsSettings(common().selected()).oneTouchText(row, static_cast<OneTouchColumn>(column)));
      },
      oneTouchList_);
  oneTouchList_->setModel(oneTouchModel_);
  // Only these four columns edit; the number column is a fixed label.
  for (OneTouchColumn column :
       {OneTouchColumn::Mode, OneTouchColumn::Contact, OneTouchColumn::CallType, OneTouchColumn::Message}) {
    const int index = static_cast<int>(column);
    oneTouchModel_->setEditable(index, [this, column](int row, int, const QVariant& value) {
      ButtonsSettings(common().selected()).chooseOneTouch(row, column, value.toInt());
      // Returning true lets the table accept the edit; chooseOneTouch itself stores only an
      // offered value.
      return true;  // the row shows what was stored, whatever was chosen
    });
    // Choices are asked for at edit time for the row and column, so they follow the entry's
    // current mode, e.g. a contact list only for a digital entry.
    oneTouchList_->setCellDelegate(
        index, new ChoiceDelegate(
                   [this, column](int row) {
                     return cellChoices(ButtonsSettings(common().selected()).oneTouchChoices(row, column));
                   },
                   [this, column](int row) {
                     return ButtonsSettings(common().selected()).oneTouchValue(row, column);
                   },
                   oneTouchList_));
  }
  QHeaderView* header = oneTouchList_->horizontalHeader();
  header->resizeSection(static_cast<int>(OneTouchColumn::Number), 36);
  header->resizeSection(static_cast<int>(OneTouchColumn::Mode), 80);
  header->resizeSection(static_cast<int>(OneTouchColumn::Contact), 140);
  header->resizeSection(static_cast<int>(OneTouchColumn::CallType), 100);
  oneTouchList_->setMinimumWidth(500);
  // Fixed to the full row count, so the table never scrolls.
  fitRows(oneTouchList_, buttons_layout::kOneTouchCount);
  return titledList("Side Button One Touch Call ", oneTouchList_, parent);
}

QWidget* TButtonsForm::createNumberKeyList(QWidget* parent) {
  numberKeyList_ = createList("NumberKeyQuickContactAccessListView", parent);
  numberKeyModel_ = new ListTableModel(
      headerTexts(numberKeyHeaders()),
      [this] { return ButtonsSettings(common().selected()).active() ? buttons_layout::kNumberKeyCount : 0; },
      [this](int row, int column) {
        return QString::fromStdString(
            ButtonsSettings(common().selected()).numberKeyText(row, static_cast<NumberKeyColumn>(column)));
      },
      numberKeyList_);
  numberKeyList_->setModel(numberKeyModel_);
  const int contactColumn = static_cast<int>(NumberKeyColumn::Contact);
  // Only the contact column edits; the key column is a fixed label.
  numberKeyModel_->setEditable(contactColumn, [this](int row, int, const QVariant& value) {
    ButtonsSettings(common().selected()).chooseNumberKey(row, value.toInt());
    return true;
  });
  numberKeyList_->setCellDelegate(
      contactColumn,
      new ChoiceDelegate(
          [this](int) { return cellChoices(ButtonsSettings(common().selected()).numberKeyChoices()); },
          [this](int row) { return ButtonsSettings(common().selected()).numberKeyValue(row); },
          numberKeyList_));
  numberKeyList_->horizontalHeader()->resizeSection(static_cast<int>(NumberKeyColumn::Key), 80);
  fitRows(numberKeyList_, buttons_layout::kNumberKeyCount);
  return titledList("Key Pad Number Key Quick Access ", numberKeyList_, parent);
}

void TButtonsForm::refreshAll() { refresh(); }
void TButtonsForm::refreshShown() { refresh(); }

void TButtonsForm::refresh() {
  LockWindow lock(this);
  const ButtonsSettings settings(common().selected());
  setEnabled(settings.active());
  const KeyPanel* shown = settings.panel();
  // A model with no panel gives nullptr, which matches no entry and hides all of them.
  for (auto& [panel, widget] : panels_) widget->setVisible(panel == shown);
  // Hidden boxes are updated as well, so switching to another slot's model shows current values.
  for (auto& [setting, box] : keyBoxes_) showChoice(box, settings.shownChoice(*setting));
  showChoice(longPressDuration_, settings.shownChoice(longPressDurationSetting()));
  // The table models re-read their row counts and texts from the slot.
  oneTouchModel_->refresh();
  numberKeyModel_->refresh();
}

}  // namespace tamberlin
