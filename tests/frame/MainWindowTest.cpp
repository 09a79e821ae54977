/*
 * Drives the main window through a scripted host, covering the colour commands in its popup menus
 * and closing the program through the exit window. SetUp starts the program, and each host
 * expectation is queued before the call that triggers it, because the menu, the dialog and the
 * modal window all run inside that call. Colour choices are checked against rows of the formats
 * table, and restart() shows those rows persist. The exit tests tick the exit window's timer by
 * hand to follow its progress bar, then check whether the program and its connection survive.
 */
#include <optional>

#include "db/Recordset.h"
#include "frame/core.h"
#include "frame/frmClose.h"
#include "frame/frmMain.h"
#include "frame/frmStrt.h"
#include "support/ProgramFixture.h"
#include "ui/Constants.h"

namespace {

class MainWindowTest : public ProgramTest {
  protected:
    void SetUp() override { start(); }

    // The colour commands live in popup menus of the main window; no colour means the person
    // cancels the colour dialog.
    // Gives the colour the dialog opened on.
    qint32 chooseColour(ui::Menu& menu, const QString& item, std::optional<qint32> colour) {
        // Both expectations must be queued before PopupMenu runs, since the menu and the dialog
        // are answered within that call.
        host.expectPopupMenu(menu.Name()).choose(item);
        auto dialog =
            colour ? host.expectColorDialog().answer(*colour) : host.expectColorDialog().cancel();
        frmMain::instance().PopupMenu(menu);
        // The dialog's initial colour lets a test check which stored or on-screen value the
        // command started from.
        return dialog.initial();
    }

    static QString stored(const QString& key) {
        db::Recordset rs;
        // Looks the value up by its key in formats through the program's shared connection
        // core::cn.
        rs.Open(QStringLiteral("SELECT what FROM formats WHERE cat = ?"), core::cn, {key});
        return rs[QStringLiteral("what")].text();
    }
};

TEST_F(MainWindowTest, ColourCommandsStoreTheirRowAndSurviveARestart) {
    const QString before = stored(QStringLiteral("ForeColour"));
    chooseColour(frmMain::instance().mymenu, QStringLiteral("BackgroundColour"), 0x0000C0);
    chooseColour(frmMain::instance().PicMenu, QStringLiteral("PicFontColour"), 0x123456);
    // 0x0000C0 is stored as its decimal value, 192.
    EXPECT_EQ(stored(QStringLiteral("BackColour")), QStringLiteral("192"));
    EXPECT_EQ(stored(QStringLiteral("PicForeColour")), QString::number(0x123456));
    // Each command writes only its own row, so ForeColour stays as it was.
    EXPECT_EQ(stored(QStringLiteral("ForeColour")), before);

    // The rows are read again after a restart, showing the chosen colours were kept.
    restart();
    EXPECT_EQ(stored(QStringLiteral("BackColour")), QStringLiteral("192"));
    EXPECT_EQ(stored(QStringLiteral("PicForeColour")), QString::number(0x123456));
}

TEST_F(MainWindowTest, CancelledColourDialogChangesNothing) {
    const QString before = stored(QStringLiteral("ForeColour"));
    // Cancelling the dialog stores nothing.
    chooseColour(frmMain::instance().mymenu, QStringLiteral("FontColour"), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("ForeColour")), before);
}

TEST_F(MainWindowTest, PicBackgroundOnlyStoresItsRow) {
    chooseColour(frmMain::instance().PicMenu, QStringLiteral("PicBackground"), 0x00FF00);
    EXPECT_EQ(stored(QStringLiteral("PicBackColour")), QString::number(0x00FF00));
}

TEST_F(MainWindowTest, TheColourDialogOpensOnTheColourItChanges) {
    frmMain& main = frmMain::instance();
    frmStrt& page = frmStrt::instance();
    const qint32 background = page.Shape2.BackColor();
    ASSERT_NE(background, 0);
    // The first background dialog opens on the start page's shape colour, and the second on the
    // colour just chosen.
    EXPECT_EQ(chooseColour(main.mymenu, QStringLiteral("BackgroundColour"), 0x0000C0), background);
    EXPECT_EQ(chooseColour(main.mymenu, QStringLiteral("BackgroundColour"), std::nullopt),
              0x0000C0);
    // Read before the change: the two sides of one comparison run in no fixed order.
    const qint32 foreground = stored(QStringLiteral("ForeColour")).toInt();
    EXPECT_EQ(chooseColour(main.mymenu, QStringLiteral("FontColour"), 0x00A000), foreground);
    // The picture font dialog opens on the colour of the start page's first label.
    const qint32 pageText = page.lbl[0].ForeColor();
    EXPECT_EQ(chooseColour(main.PicMenu, QStringLiteral("PicFontColour"), std::nullopt), pageText);
    // Changing the row directly shows that the picture background dialog reads the stored value,
    // not one held in memory.
    core::cn.Execute(
        QStringLiteral("UPDATE formats SET what = '4660' WHERE cat = 'PicBackColour'"));
    EXPECT_EQ(chooseColour(main.PicMenu, QStringLiteral("PicBackground"), std::nullopt), 4660);
    // Each command starts from its own colour, not from the last one chosen.
    EXPECT_EQ(chooseColour(main.mymenu, QStringLiteral("FontColour"), std::nullopt), 0x00A000);
    EXPECT_EQ(chooseColour(main.mymenu, QStringLiteral("BackgroundColour"), std::nullopt),
              0x0000C0);
}

TEST_F(MainWindowTest, ClosingShowsTheExitWindowAndCancelKeepsTheProgram) {
    host.expectModal<frmClose>([](frmClose& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("End Program"));
        EXPECT_EQ(f.lbl[0].Caption(), QStringLiteral("Please wait . . ."));
        // The first tick leaves the bar at 0 and each later tick adds 5, so two ticks give 5;
        // cancel resets the bar to 0.
        EXPECT_EQ(f.ProgressBar1.Max(), 50);
        f.Timer1.tick();
        f.Timer1.tick();
        EXPECT_EQ(f.ProgressBar1.Value(), 5);
        f.cmdCancel.click();
        EXPECT_EQ(f.ProgressBar1.Value(), 0);
    });
    frmMain::instance().close();
    // Cancel leaves the main window loaded, the connection open and ExitCancel false.
    EXPECT_TRUE(frmMain::isLoaded());
    EXPECT_TRUE(core::cn.IsOpen());
    EXPECT_FALSE(core::ExitCancel);

    // A second close shows the exit window again.
    host.expectModal<frmClose>([](frmClose& f) { f.cmdCancel.click(); });
    frmMain::instance().close();
    EXPECT_TRUE(frmMain::isLoaded());
}

TEST_F(MainWindowTest, TheExitWindowEndsTheProgramOnItsEleventhTick) {
    host.expectModal<frmClose>([](frmClose& f) {
        for (int i = 0; i < 10; ++i) {
            f.Timer1.tick();
            EXPECT_EQ(f.ProgressBar1.Value(), i * 5);
            // Ticks one to nine keep the interval at 1, and the tenth sets it to 100, with the bar
            // at 45 after ten ticks.
            EXPECT_EQ(f.Timer1.Interval(), i < 9 ? 1 : 100);
        }
        // The eleventh tick ends the program and closes the connection.
        f.Timer1.tick();
    });
    expectProgramEnds([] { frmMain::instance().close(); });
    EXPECT_FALSE(core::cn.IsOpen());
}

TEST_F(MainWindowTest, EscapeInTheExitWindowEndsAtOnce) {
    // Escape ends the program without waiting for the timer.
    host.expectModal<frmClose>([](frmClose& f) { f.pressKey(ui::vbKeyEscape); });
    expectProgramEnds([] { frmMain::instance().close(); });
    EXPECT_FALSE(core::cn.IsOpen());
}

}  // namespace
