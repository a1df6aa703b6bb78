// One program per folder: the program holds an exclusive lock on the
// current folder itself for its whole run, so that a second program started
// in the same folder cannot overwrite the days the first one saves. The
// lock belongs to the open folder, not to a file, and so goes away with
// the process however it ends; nothing is left behind that could go stale.
#pragma once

namespace folderLock {

// Takes the lock on the current folder and keeps it until the process
// ends. False when another process holds it (or the folder cannot be
// opened to be locked).
bool lockCurrentFolder();
// Gives the lock up again (for a companion job that is done with the folder).
void releaseLock();

}  // namespace folderLock
