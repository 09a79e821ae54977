#pragma once

#include <QString>

// Where the data file lives. The build delivers a template beside the program, read-only; the
// file a person works in is their own copy of it in their data folder (rt::App::dataFolder),
// made at the first start and never written by a build, an update or a test. A file chosen in
// the options window or the start-up picker is used where it is.
namespace frame {

// The delivered data file and its database password. The password is matched against the
// access check inside the file (a salted hash of it), which tells a Kelvora data file from
// other files and from one made for another password. It keeps nobody out: the file is a plain
// SQLite database that any SQLite tool opens and reads. One password serves start-up and every
// file check.
inline constexpr const char* kDataFileName = "vdsys.vs_";
inline constexpr const char* kDatabasePassword = "qx4tm2951PeLoRu";

// The template beside the program.
QString DeliveredDataFile();
// The person's own file in their data folder.
QString UserDataFile();
// True when path names the template, however it is written.
bool IsDeliveredDataFile(const QString& path);
// True when path names the person's own file, however it is written, also before it is made.
bool IsUserDataFile(const QString& path);

// The file start-up opens for a data path. No path, the template (however written) and the
// person's own file stand for the person's own file, found by its folder wherever that is
// today: a path to the own file of a data folder that is gone (moved, or another home) stands
// for it too. Any other path is the file itself.
QString DataFileOf(const QString& dataPath);

// Makes the person's own file when it is not there yet, and deals with the files a build kept
// beside the program (vdsys.vs_.earlier...). The newest kept file that can be read and holds
// what a person entered is carried over whole (a journal left by a write that never finished is
// rolled back in a copy; the kept file is never written), else the template is copied (the
// file beside the program itself, while it holds entries, is carried over). A kept file that
// cannot be read, or that is not carried over because another was or because the own file is
// there already, is told of by name and renamed so that it is told once; one carried over is
// renamed so that it is carried once. Nothing is deleted or replaced. The person is told when
// entries were carried over or a kept file was left. A copy that fails raises 61 for a full
// disk and 75 for any other cause, with the cause.
void PrepareUserDataFile();

// Makes a fresh copy of the template at to, the person's alone (mode 0600). It is written
// under a name of its own beside to and takes to's name only when whole, never over a file
// that is there; when it cannot, nothing is left behind and 61 or 75 is raised with the cause.
void CopyTemplateTo(const QString& to);

// Moves a damaged data file out of the way, kept under a name that says so beside it
// ("vdsys.vs_.damaged", numbered when that or a journal of that name is taken), with every
// journal beside it; returns that name. Nothing is deleted or replaced; a move that fails
// leaves the file where it was and raises 75 with the reason.
QString SetAsideDamaged(const QString& file);

}  // namespace frame
