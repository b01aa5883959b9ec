#pragma once
#include <vector>

class VynCommand;
class VynNotification;

/// The input recorder: captures user input to a script or replays one. This
/// platform keeps what it recorded in memory so that tests can read it.
class VynRecord {
public:
    /// One recorded step: the command and the notification it saved.
    struct Entry {
        /// The command that saved its state.
        VynCommand* command;
        /// The notification it saved it for.
        VynNotification* notification;
    };

    static VynRecord* GetMain(); ///< the process's recorder; never null

    /// Non-zero while input is captured.
    int IsCapture() const { return _capture; }
    /// Non-zero while a script is replayed.
    int IsReplay() const { return _replay; }
    /// The recording mode set by SetRecordMod (0 by default).
    int RecordMod() const { return _mode; }
    void SaveState(VynCommand* command, VynNotification* notification); ///< kept while capturing

    /// @{
    /// Starts or stops capturing, replaying, and sets the recording mode.
    void SetCapture(int on) { _capture = on; }
    void SetReplay(int on) { _replay = on; }
    void SetRecordMod(int mode) { _mode = mode; }
    /// @}
    /// What was saved while capturing, in order.
    const std::vector<Entry>& Recorded() const { return _recorded; }
    void Reset(); ///< back to idle: no capture, no replay, mode 0, nothing recorded

private:
    int _capture = 0;
    int _replay = 0;
    int _mode = 0;
    std::vector<Entry> _recorded;
};
