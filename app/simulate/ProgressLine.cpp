/*
 * Keeps one line of a terminal up to date with the progress of a run. Update limits how often Draw
 * runs, and Draw works out speed and time left from the totals it is given.
 */
#include "app/simulate/ProgressLine.h"

#include <fmt/format.h>

#include <cmath>

namespace app {
namespace {

constexpr std::chrono::milliseconds kRedrawEvery{250};

// 3725 seconds read "1h02m", 125 read "2m05s".
std::string Duration(double seconds) {
    const long whole = std::lround(seconds);
    if (whole >= 3600) return fmt::format("{}h{:02}m", whole / 3600, whole / 60 % 60);
    if (whole >= 60) return fmt::format("{}m{:02}s", whole / 60, whole % 60);
    return fmt::format("{}s", whole);
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* out, bool shown, int players, int days)
    : _out(out), _shown(shown), _players(players), _totalDays(static_cast<long>(players) * days) {}

void ProgressLine::Update(int playersDone, long daysDone) {
    if (!_shown) return;
    const auto now = std::chrono::steady_clock::now();
    // The first call draws whatever the time; later ones within the interval are dropped, not
    // postponed.
    if (_drewAny && now - _drawn < kRedrawEvery) return;
    _drawn = now;
    Draw(playersDone, daysDone);
}

void ProgressLine::Draw(int playersDone, long daysDone) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    const double rate = elapsed > 0.0 ? static_cast<double>(daysDone) / elapsed : 0.0;
    // 40 of 100 days in 20 s make 2 a second, so 30 s are left. Before the first day ends the rate
    // is zero and cannot be divided by.
    const std::string left =
        rate > 0.0 ? Duration(static_cast<double>(_totalDays - daysDone) / rate) : std::string("?");
    // Returns to the line's start and erases it, so a shorter text leaves no tail of the longer
    // one.
    fmt::print(_out, "\r\033[Kplayers {}/{} done, {:.1f} simulated days/s, about {} left", playersDone, _players,
               rate, left);
    std::fflush(_out);
    _drewAny = true;
}

void ProgressLine::Finish() {
    if (!_shown || !_drewAny) return;
    fmt::print(_out, "\n");
    std::fflush(_out);
}

}  // namespace app
