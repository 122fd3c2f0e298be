// The status bar's line for waiting files fits its one line in every
// language, with the longest file and program names it shows whole, a
// process id of seven digits and 9,999 other files.

#include "support/window_fixture.h"

#include "activity/activity_texts.h"
#include "statusbar/qt/status_bar.h"
#include "statusbar/status_bar_model.h"

#include <QFontMetrics>

using test_support::WindowTest;

namespace
{

using ActivityTextsFitTest = WindowTest;

TEST_F(ActivityTextsFitTest, WaitingFilesLineFitsTheStatusBar)
{
    StoreComplete();
    Start();
    const QWidget& bar = *W().statusBar().widget();
    const QFontMetrics metrics(bar.font());
    const int room = bar.width() - StatusBarModel::kIconSize - 4 * StatusBarModel::kMargin;
    const std::filesystem::path name = "/src/Výkres přízemí 2026-12-19 revize C12.dxf";
    ASSERT_EQ(QString::fromStdString(name.filename().string()).size(), 40);
    const WaitingFile held{name,
                           {WaitCause::BeingWritten, "Výkres přízemí – LibreOffice", 4194304, 0}};
    const WaitingFile quiet{name, {WaitCause::NotYetQuiet, "", 0, 1250}};
    for (const Language language : {Language::Czech, Language::English, Language::Spanish}) {
        for (const WaitingFile& first : {held, quiet}) {
            const std::string text =
                waitingStatusText(std::vector<WaitingFile>(10000, first), language);
            SCOPED_TRACE(text);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), room)
                << metrics.horizontalAdvance(QString::fromStdString(text)) << " > " << room;
        }
    }
}

} // namespace
