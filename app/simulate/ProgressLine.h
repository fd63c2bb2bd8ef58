#pragma once

#include <chrono>
#include <cstdio>

namespace app {

// The line a person at a terminal watches while players are simulated: players done, simulated days a
// second of wall time, and the time left at that rate. Drawn over itself at most a few times a second;
// silent when hidden (standard output is not a terminal), so files and pipes get no progress noise.
class ProgressLine {
public:
    ProgressLine(std::FILE* out, bool shown, int players, int days);
    void Update(int playersDone, long daysDone);
    // Ends the line, so what is printed next starts on a line of its own.
    void Finish();

private:
    void Draw(int playersDone, long daysDone);

    std::FILE* _out;
    bool _shown;
    int _players;
    long _totalDays;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _drawn{};
    bool _drewAny = false;
};

}  // namespace app
