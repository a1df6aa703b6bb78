// One program per folder: the program holds an exclusive lock on the
// current folder itself for its whole run, so that a second program started
// in the same folder cannot overwrite the days the first one saves. The
// lock belongs to the open folder, not to a file, and so goes away with
// the process however it ends; nothing is left behind that could go stale.
// The companion takes the same lock for a job that writes the program's
// files, and gives it up when the job is done.
#pragma once

namespace folderLock {

// What the program (after "korvane: ", before it has touched anything) and
// the companion (after "korvane-tool: ") say when the folder is locked: one
// wording for the one lock.
inline constexpr char refusal[] =
    "im aktuellen Verzeichnis arbeitet gerade KORVANE oder korvane-tool; nichts geschrieben, später noch einmal "
    "versuchen";
inline constexpr const char* companionRefusal = refusal;

// Takes the lock on the current folder and keeps it until the process
// ends. False when another process holds it (or the folder cannot be
// opened to be locked).
bool lockCurrentFolder();
// Gives the lock up again (for a companion job that is done with the folder).
void releaseLock();

// The lock for one job of the companion: taken when made, when it can be,
// and given up however the job ends. One at a time: the lock is the
// process's, so an inner holder would give it up for the outer one.
class Holder {
public:
    Holder() : held_(lockCurrentFolder()) {}
    ~Holder() {
        if (held_) releaseLock();
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

}  // namespace folderLock
