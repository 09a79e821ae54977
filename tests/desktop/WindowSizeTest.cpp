// The program's windows at the sizes they open with, under the real Qt host: what a person
// sees of their lists' headers and columns, and of the main window. Each window opens through
// the control that opens it, whatever other window stands over that control on the screen.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>

#include "foods/frmIdxN.h"
#include "frame/frmMain.h"
#include "frame/frmStrt.h"
#include "intake/frmDIn.h"
#include "intake/frmRda.h"
#include "members/frmUsr.h"
#include "support/ListReading.h"
#include "support/ProgramFixture.h"
#include "ui/Controls.h"
#include "ui/FormDetail.h"
#include "ui/ListView.h"
#include "ui/QtHost.h"

namespace {

// A click on a start page link, as a person gives it, and the window it opens settled.
bool clickLink(ui::Label& link) {
    const bool taken = link.click();
    QApplication::processEvents();
    return taken;
}

void clickHeader(ui::ListView& list, int column) {
    QHeaderView* header = list.treeWidget()->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
    QApplication::processEvents();
}

// Every header of the window's lists shows its whole text; the columns of a list are in view
// unless they are more than the screen holds.
void expectListsShown(ui::Form& form, bool allColumnsInView = true) {
    SCOPED_TRACE(form.Name().toStdString());
    for (ui::Control* control : form.controls()) {
        auto* list = dynamic_cast<ui::ListView*>(control);
        if (list == nullptr) {
            continue;
        }
        QTreeWidget* tree = list->treeWidget();
        for (int i = 1; i <= list->ColumnHeaders.Count(); ++i) {
            const ui::ColumnHeader& column = list->ColumnHeaders(i);
            if (column.Width() > 0) {
                EXPECT_GE(tree->header()->sectionSize(column.SubItemIndex()),
                          ListReading::headerNeeds(*tree->header(), column.Text()))
                    << list->Name().toStdString() << " " << column.Text().toStdString();
            }
        }
        if (allColumnsInView) {
            EXPECT_LE(tree->header()->length(), tree->viewport()->width())
                << list->Name().toStdString();
        }
    }
}

class WindowSizeTest : public ProgramTest {
  protected:
    void SetUp() override {
        start();
        frmMain& main = frmMain::instance();
        openedMaximised = (main.windowState() & Qt::WindowMaximized) != 0;
        // Maximised on a stock desktop of 1280 x 900, below the window manager's title bar.
        main.setWindowState(Qt::WindowNoState);
        main.setGeometry(0, 24, 1280, 860);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    static frmStrt& page() { return frmStrt::instance(); }
    // The loaded and visible window of that name, if there is one.
    static ui::Form* shownForm(const QString& name) {
        for (ui::Form* form : ui::Forms::loaded()) {
            if (form->Name() == name && form->Visible()) {
                return form;
            }
        }
        return nullptr;
    }
    // Runs act in the modal loop of the window that the next click opens, then closes it.
    void whileModal(std::function<void(ui::Form&)> act) {
        auto* poll = new QTimer(&frmMain::instance());
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
            if (ui::Form* modal = ui::detail::topModal()) {
                poll->deleteLater();
                poll->stop();
                act(*modal);
                ui::Unload(*modal);
            }
        });
        poll->start();
    }

    ui::QtHost qt;
    bool openedMaximised = false;
};

// What the sizes are measured in: the fonts the project installs for its tests, whatever else
// the machine has and whichever family a window asks for.
TEST(TestFonts, AreThoseTheProjectInstallsAndNoOthers) {
    QStringList others;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontInfo(QFont(family)).family().startsWith(QLatin1String("DejaVu "))) {
            others << family;
        }
    }
    EXPECT_EQ(others, QStringList());
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(WindowSizeTest, TheMainWindowOpensOverTheWholeScreenWithItsWindowsDownToItsFoot) {
    EXPECT_TRUE(openedMaximised);
    frmMain& main = frmMain::instance();
    EXPECT_EQ(main.mdiArea()->geometry().bottom(), main.rect().bottom());
}

TEST_F(WindowSizeTest, EveryListShowsEveryHeaderWholeAndItsColumnsWhereTheyFit) {
    const std::pair<ui::Label*, QString> links[] = {{&page().lblPersonal, QStringLiteral("frmUsr")},
                                                    {&page().Label1, QStringLiteral("frmDIn")},
                                                    {&page().Label2, QStringLiteral("frmRda")},
                                                    {&page().Label3, QStringLiteral("frmVRda")},
                                                    {&page().Label4, QStringLiteral("frmfdN")},
                                                    {&page().Label5, QStringLiteral("frmIdxN")},
                                                    {&page().Label6, QStringLiteral("frmItm")}};
    for (const auto& [link, name] : links) {
        ASSERT_TRUE(clickLink(*link)) << name.toStdString();
        ui::Form* form = shownForm(name);
        ASSERT_NE(form, nullptr) << name.toStdString() << " did not open";
        EXPECT_TRUE(form->MDIChild()) << name.toStdString();
        // The member register's eleven columns and the nutrient index's five beside the
        // nutrients are more than 1280 pixels.
        expectListsShown(*form,
                         name != QLatin1String("frmUsr") && name != QLatin1String("frmIdxN"));
    }
    QStringList modals;
    auto check = [&modals](ui::Form& form) {
        expectListsShown(form);
        modals << form.Name();
    };
    whileModal(check);
    EXPECT_TRUE(frmUsr::instance().cmdAddAct.click());
    whileModal(check);
    EXPECT_TRUE(frmDIn::instance().cmdUnit.click());
    whileModal(check);
    EXPECT_TRUE(page().Text4[1].click());
    whileModal(check);
    EXPECT_TRUE(page().Label7.click());
    EXPECT_EQ(modals, (QStringList{QStringLiteral("frmAdAct"), QStringLiteral("frmUnit"),
                                   QStringLiteral("frmProducts"), QStringLiteral("frmNewFood")}));
}

TEST_F(WindowSizeTest, TheNutrientIndexShowsValueWhenItOpensAndAfterASort) {
    ASSERT_TRUE(clickLink(page().Label5));
    frmIdxN& f = frmIdxN::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTreeWidget* foods = f.LView.treeWidget();
    QHeaderView* header = foods->header();
    const int value = f.LView.ColumnHeaders(QStringLiteral("d")).SubItemIndex();
    auto valueInView = [&] {
        const int left = header->sectionViewportPosition(value);
        return left >= 0 && left + header->sectionSize(value) <= foods->viewport()->width();
    };
    EXPECT_TRUE(valueInView());

    // Scrolled across by hand, the list stays there when it is ranked and sorted again.
    QScrollBar* across = foods->horizontalScrollBar();
    across->setValue(across->maximum());
    const int scrolled = across->value();
    clickHeader(f.LView, value);
    EXPECT_EQ(f.LView.ColumnHeaders(QStringLiteral("d")).Icon(), QVariant(1));
    EXPECT_EQ(across->value(), scrolled);
    EXPECT_TRUE(valueInView());
    clickHeader(f.LView, f.LView.ColumnHeaders(QStringLiteral("e")).SubItemIndex());
    EXPECT_EQ(across->value(), scrolled);
    EXPECT_TRUE(valueInView());
}

TEST_F(WindowSizeTest, AChildWindowGrowsWhenMaximisedOrResizedAndItsListWithIt) {
    ASSERT_TRUE(clickLink(page().Label2));
    frmRda& f = frmRda::instance();
    QMdiSubWindow* frame = f.subWindow();
    ASSERT_NE(frame, nullptr);
    QWidget* list = f.LstView.widget();
    const QSize opened = list->size();

    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), frmMain::instance().mdiArea()->viewport()->size());
    EXPECT_GT(list->width(), opened.width());
    EXPECT_GT(list->height(), opened.height());

    frame->showNormal();
    frame->resize(frame->size() + QSize(120, 90));
    QApplication::processEvents();
    EXPECT_EQ(list->size(), opened + QSize(120, 90));
}

}  // namespace
