/*
 * Builds the window's controls in one pass over the control table. Each row becomes a widget that
 * is recorded twice, in a named member and in a vector indexed by its id, and then gets its name,
 * place, state and colour. The tab order is laid over the finished widgets last, because it refers
 * to them by id.
 */
#include "window/qt/control_building.h"

#include "softbutton/qt/soft_button.h"
#include "window/keyboard_routes.h"
#include "window/qt/control_table.h"
#include "window/qt/focus_framed_list.h"
#include "window/qt/run_indicator.h"
#include "window/qt/stored_instances.h"
#include "window/qt/window_colours.h"
#include "window/tab_order.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace
{

// The row's caption is not passed on here; what the button shows comes from applyStoredLook.
SoftButton* newSoftButton(const ControlRow& row, QWidget* parent)
{
    auto* button = new SoftButton(QString::fromLatin1(row.name), parent);
    applyStoredLook(*button, row);
    return button;
}

// Where the control of each id is kept among the window's controls.
template <typename Control> struct Place {
    ControlId id;
    // A pointer to member names a field without needing an object, so the tables can be constants
    // and serve whichever MainWindowControls is being filled.
    Control* MainWindowControls::*member;
};
using C = MainWindowControls;
// Each widget type needs its own table, as the member's type is part of Place. The run indicator
// and the check box have none: createControl assigns their members directly.
constexpr Place<QLabel> kLabels[] = {
    {ControlId::SourceLabel, &C::sourceLabel},
    {ControlId::BackupLabel, &C::backupLabel},
    {ControlId::DestinationLabel, &C::destinationLabel},
    {ControlId::ExtensionLabel, &C::extensionLabel},
};
constexpr Place<QLineEdit> kBoxes[] = {
    {ControlId::SourceBox, &C::sourceBox},
    {ControlId::BackupBox, &C::backupBox},
    {ControlId::DestinationBox, &C::destinationBox},
    {ControlId::ExtensionBox, &C::extensionBox},
};
constexpr Place<QRadioButton> kSwitches[] = {
    {ControlId::CzechSwitch, &C::czechSwitch},
    {ControlId::EnglishSwitch, &C::englishSwitch},
    {ControlId::SpanishSwitch, &C::spanishSwitch},
    {ControlId::NoLanguageSwitch, &C::noLanguageSwitch},
};
constexpr Place<QListWidget> kLists[] = {
    {ControlId::DestinationList, &C::destinationList},
    {ControlId::ExtensionList, &C::extensionList},
};
constexpr Place<SoftButton> kButtons[] = {
    {ControlId::SourceBrowse, &C::sourceBrowse},
    {ControlId::BackupBrowse, &C::backupBrowse},
    {ControlId::DestinationBrowse, &C::destinationBrowse},
    {ControlId::AddDestination, &C::addDestination},
    {ControlId::RemoveDestination, &C::removeDestination},
    {ControlId::AddExtension, &C::addExtension},
    {ControlId::RemoveExtension, &C::removeExtension},
    {ControlId::StartStop, &C::startStop},
    {ControlId::Close, &C::close},
    {ControlId::MailLink, &C::mailLink},
    {ControlId::WebLink, &C::webLink},
};

// Keeps control in its place; returns it.
template <typename Control, std::size_t N>
Control* keep(MainWindowControls& controls, const Place<Control> (&places)[N], ControlId id,
              Control* control)
{
    // An id without an entry sets no member, yet the control is still returned, so a new control
    // of these kinds needs its entry in the table.
    for (const Place<Control>& place : places) {
        if (place.id == id)
            controls.*place.member = control;
    }
    return control;
}

// Creates the control of row as a child of window and records it among
// the window's controls.
QWidget* createControl(MainWindowControls& c, const ControlRow& row, QWidget& window)
{
    const ControlId id = row.id;
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::RunIndicator:
        return c.runIndicator = new RunIndicator(&window);
    case ControlKind::Label: {
        auto* label = new QLabel(caption, &window);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return keep(c, kLabels, id, label);
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(caption, &window);
        box->setReadOnly(isReadOnlyBox(id));
        return keep(c, kBoxes, id, box);
    }
    case ControlKind::SoftButton: {
        SoftButton* button = keep(c, kButtons, id, newSoftButton(row, &window));
        // Slots of other kinds of control keep the nullptr that buildWindowControls put there.
        c.softButtons[std::size_t(id)] = button;
        // The SoftButton object is not itself the widget; name, geometry and visibility are
        // applied to the widget it hands out.
        return button->widget();
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(caption, &window);
        // Starts grayed; once it holds 0 or 1 the user can only toggle.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        // With the box as context object, the connection ends together with the pointer it
        // captures.
        QObject::connect(box, &QCheckBox::stateChanged, box, [box](int state) {
            if (state != Qt::PartiallyChecked)
                box->setTristate(false);
        });
        return c.backupSwitch = box;
    }
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(caption, &window);
        // The group id is the language's number, which EventRouting casts back to Language when a
        // switch is toggled.
        c.languageSwitches->addButton(option, int(row.language));
        option->setChecked(row.selected);
        return keep(c, kSwitches, id, option);
    }
    case ControlKind::ListBox: {
        // Declared as the base type because keep deduces Control from both the table and the
        // pointer; a FocusFramedList pointer would not match kLists.
        QListWidget* list = new FocusFramedList(&window);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // EventRouting reports a selection by row number, so the rows have to stay in the order
        // they were filled.
        list->setSortingEnabled(false);
        return keep(c, kLists, id, list);
    }
    }
    // Reached only by a kind without a case above; a new kind needs one, since the caller uses the
    // result at once.
    return nullptr;
}

} // namespace

// The window is parent to what is built here, so the returned pointers hold only while it lives.
MainWindowControls buildWindowControls(QWidget& window)
{
    MainWindowControls c;
    // Both vectors are indexed by ControlId, so the ids must run from 0 to one less than the
    // number of rows. Sizing them first lets the rows come in any order.
    c.widgets.assign(controlTable().size(), nullptr);
    c.softButtons.assign(controlTable().size(), nullptr);
    // Made before the loop because option button rows join it as they are created.
    c.languageSwitches = new QButtonGroup(&window);
    for (const ControlRow& row : controlTable()) {
        QWidget* widget = createControl(c, row, window);
        c.widgets[std::size_t(row.id)] = widget;
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(twipsToPixels(row));
        // A soft button's state is its stored one. A read-only box stays
        // enabled, which the table's row does not say, so that the keyboard
        // reaches it.
        if (row.kind != ControlKind::SoftButton)
            widget->setEnabled(row.enabled || isReadOnlyBox(row.id));
        // Only hiding needs a call: a child that was not hidden explicitly appears with its
        // window.
        if (!row.visible)
            widget->setVisible(false);
        if (row.backColour != kDefaultColour) {
            QPalette palette = widget->palette();
            // Base is the background role of text boxes and lists; the other roles keep their
            // colours.
            palette.setColor(QPalette::Base, window_colours::qColorOf(row.backColour));
            widget->setPalette(palette);
        }
    }
    for (ControlId id : tabOrder())
        c.tabStops.push_back(c.widgetOf(id));
    // Qt's own focus chain follows it too: the first stop takes the focus
    // when the window opens, and assistive technology walks it.
    for (std::size_t i = 1; i < c.tabStops.size(); ++i)
        QWidget::setTabOrder(c.tabStops[i - 1], c.tabStops[i]);
    return c;
}
