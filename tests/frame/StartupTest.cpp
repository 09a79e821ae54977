/*
 * Drives the program's start-up (core::Main, through start() and restart()) against a scripted
 * host and checks which data file it opens, what it stores under the "data path" and "Defter"
 * options, and what it tells the person. Each test queues the host's message boxes and file
 * dialogs, with their answers, before the call that raises them. When start-up ends the program,
 * the test wraps core::Main in expectProgramEnds. StartupSettingsTest adds helpers that read and
 * write the preferences file under programDir(). With them, tests cover a preferences file that
 * cannot be read, cannot be written, or is a folder.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "db/Recordset.h"
#include "frame/core.h"
#include "frame/frmMain.h"
#include "frame/frmSpl.h"
#include "support/AsNormalUser.h"
#include "support/ProgramFixture.h"
#include "ui/Constants.h"

namespace {

// The full text of the yes/no prompt shown when no usable data file is found. Tests compare it
// whole, so any change to the prompt's wording must be made here as well.
const QString kMissingFile = QStringLiteral(
    "Some files are missing or are not in correct format. Please contact your nearest product "
    "vendor.  Application is going to terminate now.    or  Do you want to select your file "
    "yourself ?");

class StartupTest : public ProgramTest {
  protected:
    // No data file anywhere: neither the person's nor the template to make one from.
    void removeDataFiles() const {
        // With both the person's file and the template gone, start-up has nothing to open or copy,
        // so it reaches the missing-file prompt.
        QFile::remove(dataFile());
        QFile::remove(deliveredFile());
    }
};

// A sound start: the main window is shown, the splash is unloaded, the connection is open and the
// shared command is bound to it.
TEST_F(StartupTest, GoodFileBringsUpTheMainWindowAndStoresThePath) {
    start();
    EXPECT_TRUE(frmMain::instance().Visible());
    EXPECT_FALSE(frmSpl::isLoaded());
    EXPECT_TRUE(core::cn.IsOpen());
    EXPECT_EQ(core::cmd.ActiveConnection, &core::cn);
    EXPECT_EQ(core::DataPath, dataFile());
    // A missing key is created with the default.
    EXPECT_EQ(option(QStringLiteral("data path")), dataFile());
    // A sound start raises no message box at all.
    EXPECT_TRUE(host.calls().filter(QStringLiteral("MsgBox")).isEmpty());
}

// The default data file is removed, so the start can only succeed by following the stored path.
TEST_F(StartupTest, OpensTheFileNamedByTheStoredPath) {
    const QString other = programDir() + QStringLiteral("/elsewhere.vs_");
    installDeliveredDataFile(other);
    QFile::remove(dataFile());
    setOption(QStringLiteral("data path"), other);
    start();
    EXPECT_EQ(core::DataPath, other);
    EXPECT_EQ(option(QStringLiteral("data path")), other);
}

// The person never typed a password: a file whose access check does not match is offered to
// be replaced like a missing one, and the file picked is the one opened from then on.
TEST_F(StartupTest, AFileWithAnotherPasswordLetsThePersonPickAnother) {
    const QString foreign = programDir() + QStringLiteral("/foreign.vs_");
    // The file is made with a different password, so its access check fails although the file
    // exists and opens.
    createDataFile(foreign, QStringLiteral("some other password"));
    setOption(QStringLiteral("data path"), foreign);
    // The mismatch notice comes first, and only after OK does the same missing-file prompt as for
    // an absent file follow.
    host.expectMsgBox(QStringLiteral("The data file '%1' is no Kelvora data file: its access check "
                                     "does not match.\nKelvora cannot use it.")
                          .arg(foreign),
                      ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"))
        .answer(ui::vbOK);
    host.expectMsgBox(kMissingFile, ui::vbYesNo | ui::vbCritical, QStringLiteral("Kelvora"))
        .answer(ui::vbYes);
    // The picker answers with the default data file, which start-up then opens and stores as the
    // path.
    host.expectOpenDialog().answer(dataFile());
    start();
    EXPECT_EQ(core::DataPath, dataFile());
    EXPECT_EQ(option(QStringLiteral("data path")), dataFile());
    restart();
    // Over both starts, no host call mentions a password, so the person is never asked for one.
    EXPECT_TRUE(host.calls().filter(QStringLiteral("password")).isEmpty());
}

TEST_F(StartupTest, MissingFileAnsweredNoEnds) {
    removeDataFiles();
    host.expectMsgBox(kMissingFile, ui::vbYesNo | ui::vbCritical, QStringLiteral("Kelvora"))
        .answer(ui::vbNo);
    // Answering No ends the program, so core::Main is run inside expectProgramEnds.
    expectProgramEnds([] { core::Main(); });
}

TEST_F(StartupTest, CancelledPickerAsksAgainUntilNo) {
    removeDataFiles();
    // "Defter" is set beforehand, so the check at the end shows that going through the picker
    // resets it to "-".
    setOption(QStringLiteral("Defter"), QStringLiteral("Asha"));
    // Yes opens the picker, and a cancelled picker leads back to the same prompt rather than
    // ending.
    host.expectMsgBox(kMissingFile).answer(ui::vbYes);
    auto picker = host.expectOpenDialog().cancel();
    host.expectMsgBox(kMissingFile).answer(ui::vbNo);
    expectProgramEnds([] { core::Main(); });
    // The picker offers only the data file extension and opens in the program folder.
    EXPECT_EQ(picker.request().Filter, QStringLiteral("Kelvora File (*.vs_)|*.vs_"));
    EXPECT_EQ(picker.request().DefaultExt, QStringLiteral(".vs_"));
    EXPECT_EQ(picker.request().InitDir, programDir());
    EXPECT_EQ(option(QStringLiteral("Defter")), QStringLiteral("-"));
}

TEST_F(StartupTest, PickedFileOpensAndIsRememberedForTheNextStart) {
    removeDataFiles();
    const QString picked = programDir() + QStringLiteral("/picked.vs_");
    // A copy of the delivered file under another name, so only the picked path can be opened.
    installDeliveredDataFile(picked);
    host.expectMsgBox(kMissingFile).answer(ui::vbYes);
    host.expectOpenDialog().answer(picked);
    start();
    EXPECT_EQ(core::DataPath, picked);
    EXPECT_EQ(option(QStringLiteral("data path")), picked);
    // Picking a file also resets the remembered member to "-", even though none was stored before.
    EXPECT_EQ(option(QStringLiteral("Defter")), QStringLiteral("-"));

    // The next start opens it without asking.
    restart();
    EXPECT_EQ(core::DataPath, picked);
}

TEST_F(StartupTest, APickedFileWithAnotherPasswordAsksAgain) {
    removeDataFiles();
    const QString picked = programDir() + QStringLiteral("/foreign.vs_");
    // The picked file fails its access check, so it is refused like one found at start-up.
    createDataFile(picked, QStringLiteral("not ours"));
    host.expectMsgBox(kMissingFile).answer(ui::vbYes);
    host.expectOpenDialog().answer(picked);
    host.expectMsgBox(QStringLiteral("The data file '%1' is no Kelvora data file: its access check "
                                     "does not match.\nKelvora cannot use it.")
                          .arg(picked))
        .answer(ui::vbOK);
    host.expectMsgBox(kMissingFile).answer(ui::vbNo);
    expectProgramEnds([] { core::Main(); });
    // The refused file's path is never stored as the data path.
    EXPECT_NE(option(QStringLiteral("data path")), picked);
}

// The settings file of the test's own store.
class StartupSettingsTest : public StartupTest {
  protected:
    // The preferences live in an ini file under the program folder, in settings/<name>/<name>.ini.
    QString settingsFile() const {
        return programDir() + QStringLiteral("/settings/Kelvora/Kelvora.ini");
    }
    void writeSettingsFile(const QByteArray& content) const {
        // QFile does not create folders, so the path is made first. A failed ASSERT here returns
        // only from this helper, not from the test.
        QDir().mkpath(QFileInfo(settingsFile()).path());
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // What start-up says of a preferences file it sets aside, after head.
    QString setAsideMessage(const QString& head) const {
        return head + QStringLiteral(" It is kept as ") + settingsFile() +
               QStringLiteral(".unreadable and Kelvora starts with the default preferences.");
    }
    // A missing or unopenable file reads as an empty array, so it compares equal to empty content.
    QByteArray settingsFileContent() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(StartupSettingsTest, AnUnchangedPreferenceIsNotWrittenBack) {
    // The stored value equals what start-up would write, so start-up has nothing to change.
    setOption(QStringLiteral("data path"), dataFile());
    // A comment line would not survive a rewrite of the file.
    const QByteArray before = "; kept as it is\n" + settingsFileContent();
    writeSettingsFile(before);
    start();
    EXPECT_EQ(settingsFileContent(), before);
}

TEST_F(StartupSettingsTest, AnUnreadableSettingsFileIsSetAsideOnce) {
    // An unclosed section header followed by bytes that are not text, so the file cannot be parsed
    // as settings.
    writeSettingsFile("[Options\ndata path=\x01\x02\xff[");
    host.expectMsgBox(setAsideMessage(QStringLiteral("The preferences file ") + settingsFile() +
                                      QStringLiteral(" could not be read.")),
                      ui::vbOKOnly | ui::vbInformation, QStringLiteral("Kelvora"))
        .answer(ui::vbOK);
    start();
    // The default data file is used and stored in the new preferences file.
    EXPECT_EQ(core::DataPath, dataFile());
    EXPECT_EQ(option(QStringLiteral("data path")), dataFile());
    // The bad file is kept beside the new one with the ".unreadable" suffix instead of being
    // deleted.
    EXPECT_TRUE(QFile::exists(settingsFile() + QStringLiteral(".unreadable")));
    // The file written in its place is sound: the next start says nothing.
    restart();
    // The calls recorded over both starts hold just one message box, the one from the first start.
    EXPECT_EQ(host.calls().filter(QStringLiteral("MsgBox")).size(), 1);
}

// A preferences file the person may not read (mode 0000): told as unreadable, set aside, and
// the program starts on the defaults and can store again.
TEST_F(StartupSettingsTest, APreferencesFileThatMayNotBeReadIsSetAsideAndDefaultsApply) {
    // The file names a language, so reading the default back later proves the file's contents were
    // not used.
    writeSettingsFile("[Options]\nlanguage=Hindi\n");
    // Empty permissions give mode 0000: nobody may read or write the file.
    QFile::setPermissions(settingsFile(), {});
    QString language;
    QString dataPath;
    {
        const AsNormalUser user(programDir());
        host.expectMsgBox(setAsideMessage(QStringLiteral("The preferences file ") + settingsFile() +
                                          QStringLiteral(" could not be read.")),
                          ui::vbOKOnly | ui::vbInformation, QStringLiteral("Kelvora"))
            .answer(ui::vbOK);
        start();
        // The file's Hindi is ignored, so the default passed here comes back.
        language = option(QStringLiteral("language"), QStringLiteral("ENGLISH"));
        // The values are taken inside the scope and compared only after it ends.
        dataPath = option(QStringLiteral("data path"));
    }
    EXPECT_EQ(language, QStringLiteral("ENGLISH"));
    EXPECT_EQ(dataPath, dataFile());
    EXPECT_TRUE(QFile::exists(settingsFile() + QStringLiteral(".unreadable")));
}

// A settings folder that may not be written: nothing can be stored, and the start goes on,
// also through the picker that stores "-" as the default member.
TEST_F(StartupSettingsTest, AnUnwritableStoreIsReportedOnceAndTheProgramGoesOn) {
    const QString folder = QFileInfo(settingsFile()).path();
    QDir().mkpath(folder);
    // With no data file, the picker path runs, and it stores both the data path and "-" for the
    // member.
    removeDataFiles();
    const QString picked = programDir() + QStringLiteral("/picked.vs_");
    installDeliveredDataFile(picked);
    host.expectMsgBox(kMissingFile).answer(ui::vbYes);
    host.expectOpenDialog().answer(picked);
    // The store failure is reported in one message box, even though start-up tries to store more
    // than one value.
    host.expectMsgBox(QStringLiteral("The preferences cannot be stored (Permission denied: cannot "
                                     "write ") +
                          settingsFile() +
                          QStringLiteral("). Kelvora goes on, but preferences changed now are "
                                         "lost when it ends."),
                      ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"))
        .answer(ui::vbOK);
    {
        const AsNormalUser user(programDir());
        // The folder is made readable and enterable but not writable, so the ini file cannot be
        // created or replaced.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        start();
        // Write permission is restored before the scope ends, so the folder is writable again for
        // what follows.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The picked file is still opened, and the main window is still shown, although nothing could
    // be stored.
    EXPECT_EQ(core::DataPath, picked);
    EXPECT_TRUE(frmMain::instance().Visible());
}

// A folder where the preferences file belongs is set aside as an unreadable file is, and the
// preferences are stored again.
TEST_F(StartupSettingsTest, AFolderInPlaceOfThePreferencesFileIsSetAside) {
    // mkpath on the file's own path makes a folder where the ini file belongs.
    QDir().mkpath(settingsFile());
    host.expectMsgBox(
            setAsideMessage(QStringLiteral("Where the preferences file ") + settingsFile() +
                            QStringLiteral(" belongs there is a folder.")),
            ui::vbOKOnly | ui::vbInformation, QStringLiteral("Kelvora"))
        .answer(ui::vbOK);
    start();
    EXPECT_EQ(option(QStringLiteral("data path")), dataFile());
    // The folder is moved aside under the ".unreadable" name and stays a folder.
    EXPECT_TRUE(QFileInfo(settingsFile() + QStringLiteral(".unreadable")).isDir());
}

TEST_F(StartupTest, SecondInstanceIsRefused) {
    // A lock on the same lock file in the program folder that start-up uses.
    QLockFile other(programDir() + QStringLiteral("/kelvora.lock"));
    // Another copy of the program holds the lock.
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.tryLock());
    host.expectMsgBox(QStringLiteral("Kelvora is already running"),
                      ui::vbOKOnly | ui::vbInformation, QStringLiteral("Kelvora"))
        .answer(ui::vbOK);
    expectProgramEnds([] { core::Main(); });
    // The refusal comes before the main window is loaded and before the connection is opened.
    EXPECT_FALSE(frmMain::isLoaded());
    EXPECT_FALSE(core::cn.IsOpen());
}

}  // namespace
