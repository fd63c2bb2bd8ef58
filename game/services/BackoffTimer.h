#pragma once

namespace Orvex {

// A growing delay for retries: 0 first, then the starting delay, multiplied by the factor each
// time, capped. After Reset the sequence starts at the starting delay.
class BackoffTimer {
public:
    // Seconds.
    BackoffTimer(float startingSeconds, float factor, float maxSeconds)
        : _startingSeconds(startingSeconds), _factor(factor), _maxSeconds(maxSeconds) {}

    // The current delay; the next is this × factor, at least the starting and at most the maximum delay.
    float GetSecondsAndIncrease();
    void Reset() { _curentSeconds = _startingSeconds; }

private:
    float _startingSeconds;
    float _factor;
    float _maxSeconds;
    float _curentSeconds = 0.0f;
};

}  // namespace Orvex
