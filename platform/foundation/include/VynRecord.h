#pragma once
#include <vector>

class VynCommand;
class VynNotification;

/// The input recorder: captures user input to a script or replays one. This
/// platform keeps what it recorded in memory so that tests can read it.
class VynRecord {
public:
    struct Entry {
        VynCommand* command;
        VynNotification* notification;
    };

    static VynRecord* GetMain(); ///< the process's recorder; never null

    int IsCapture() const { return _capture; }
    int IsReplay() const { return _replay; }
    int RecordMod() const { return _mode; }
    void SaveState(VynCommand* command, VynNotification* notification); ///< kept while capturing

    void SetCapture(int on) { _capture = on; }
    void SetReplay(int on) { _replay = on; }
    void SetRecordMod(int mode) { _mode = mode; }
    const std::vector<Entry>& Recorded() const { return _recorded; }
    void Reset(); ///< back to idle: no capture, no replay, mode 0, nothing recorded

private:
    int _capture = 0;
    int _replay = 0;
    int _mode = 0;
    std::vector<Entry> _recorded;
};
