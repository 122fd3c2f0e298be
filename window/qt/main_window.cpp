// Construction of the main window from its control table, its look, and
// the folder dialog it shows.
#include "window/qt/main_window.h"

#include "platform/linux/path_codec.h"
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/control_table.h"
#include "window/qt/folder_picker.h"
#include "window/qt/run_indicator.h"
#include "window/qt/stored_instances.h"
#include "window/qt/window_colours.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace
{

// Caption bar and system menu with close and minimise, no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/window/icons/pelorix-%1.png").arg(size), QSize(size, size));
    return icon;
}

SoftButton* newSoftButton(const ControlRow& row, QWidget* parent)
{
    auto* button = new SoftButton(QString::fromLatin1(row.name), parent);
    applyStoredLook(*button, row);
    return button;
}

// Where the control of each id is kept among the window's controls.
template <typename Control> struct Place {
    ControlId id;
    Control* MainWindowControls::*member;
};
using C = MainWindowControls;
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
    for (const Place<Control>& place : places) {
        if (place.id == id)
            controls.*place.member = control;
    }
    return control;
}

// The language each switch chooses.
Language languageOf(ControlId id)
{
    switch (id) {
    case ControlId::CzechSwitch:
        return Language::Czech;
    case ControlId::EnglishSwitch:
        return Language::English;
    case ControlId::SpanishSwitch:
        return Language::Spanish;
    default:
        break;
    }
    return Language::None;
}

ControllerServices controllerServices(const WindowServices& services, WindowView& view,
                                      UserMessages& messages)
{
    return {
        .hidden = services.hidden,
        .failureBoxes = services.failureBoxes,
        .headless = services.headless,
        .view = view,
        .messages = messages,
        .settings = services.settings,
        .watch = services.watch,
        .stopPendingRun = services.stopPendingRun,
        .engines = services.engines,
        .folders = services.folders,
        .quit = services.quit,
        .mailAddress = makerMailAddress().toStdString(),
        .webAddress = productWebAddress().toStdString(),
    };
}

} // namespace

QRadioButton* MainWindowControls::languageSwitch(Language language) const
{
    switch (language) {
    case Language::Czech:
        return czechSwitch;
    case Language::English:
        return englishSwitch;
    case Language::Spanish:
        return spanishSwitch;
    case Language::None:
        break;
    }
    return noLanguageSwitch;
}

MainWindow::MainWindow(const WindowServices& services)
    : QWidget(nullptr, kWindowFlags), m_widgets(controlTable().size(), nullptr),
      m_softButtons(controlTable().size(), nullptr), m_statusBar(std::make_unique<StatusBar>()),
      m_messages(services.boxes, *this),
      m_controller(controllerServices(services, *this, m_messages))
{
    setWindowTitle(QStringLiteral("QOLM"));
    setWindowIcon(applicationIcon());
    // The standard controls are laid out for a small, narrow font (the
    // row captions must fit left of their fields); the soft buttons carry
    // their own.
    QFont small = font();
    small.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                       small.family()});
    small.setPixelSize(11);
    setFont(small);

    m_languageSwitches = new QButtonGroup(this);
    for (const ControlRow& row : controlTable()) {
        QWidget* widget = createControl(row.id, m_languageSwitches);
        m_widgets[std::size_t(row.id)] = widget;
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(twipsToPixels(row));
        if (row.kind != ControlKind::SoftButton) // a soft button's state is its stored one
            widget->setEnabled(row.enabled);
        if (!row.visible)
            widget->setVisible(false);
        if (row.backColour != kDefaultColour) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Base, window_colours::qColorOf(row.backColour));
            widget->setPalette(palette);
        }
    }
    connectControls();

    // Design placement; the controller's placeWindow replaces it.
    move(twipsToPixels(45), twipsToPixels(330));
    resize(twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight));
}

MainWindow::~MainWindow() = default;

// Creates the control of id as a child of the window and records it among
// the window's controls.
QWidget* MainWindow::createControl(ControlId id, QButtonGroup* languageSwitches)
{
    const ControlRow& row = controlRow(id);
    const QString caption = QString::fromUtf8(row.caption);
    MainWindowControls& c = m_controls;
    switch (row.kind) {
    case ControlKind::RunIndicator:
        return c.runIndicator = new RunIndicator(this);
    case ControlKind::Label: {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return keep(c, kLabels, id, label);
    }
    case ControlKind::TextBox:
        return keep(c, kBoxes, id, new QLineEdit(caption, this));
    case ControlKind::SoftButton: {
        SoftButton* button = keep(c, kButtons, id, newSoftButton(row, this));
        m_softButtons[std::size_t(id)] = button;
        return button->widget();
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(caption, this);
        // Starts grayed; once it holds 0 or 1 the user can only toggle.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        connect(box, &QCheckBox::stateChanged, this, [box](int state) {
            if (state != Qt::PartiallyChecked)
                box->setTristate(false);
        });
        return c.backupSwitch = box;
    }
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(caption, this);
        languageSwitches->addButton(option, int(languageOf(id)));
        option->setChecked(row.selected);
        return keep(c, kSwitches, id, option);
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        return keep(c, kLists, id, list);
    }
    }
    return nullptr;
}

QWidget* MainWindow::widgetOf(ControlId id) const
{
    return m_widgets[std::size_t(id)];
}

SoftButton* MainWindow::softButtonOf(ControlId id) const
{
    return m_softButtons[std::size_t(id)];
}

QListWidget* MainWindow::listOf(ControlId id) const
{
    return qobject_cast<QListWidget*>(widgetOf(id));
}

std::optional<std::filesystem::path> MainWindow::chooseFolder(const std::string& title,
                                                              const std::filesystem::path& start)
{
    const std::optional<QString> chosen =
        askForFolder(QString::fromStdString(title), this, platform::textFromPath(start));
    if (!chosen)
        return std::nullopt;
    return platform::pathFromText(*chosen);
}
