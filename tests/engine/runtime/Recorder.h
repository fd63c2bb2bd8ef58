#pragma once

#include "engine/runtime/Component.h"

#include <string>
#include <vector>

namespace engine {

// Shared by the recorders of a test: the hook calls in the order they happened.
using Journal = std::vector<std::string>;

// Logs every life-cycle hook as "<object>.<Hook>" (or just "<Hook>" when unnamed).
class Recorder : public Component {
public:
    explicit Recorder(Journal& journal, bool named = false) : _journal(journal), _named(named) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override {
        if (recordFixedUpdate) Note("FixedUpdate");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { _journal.push_back(_named ? Name() + "." + what : what); }

    // Off by default: whether a 1/60 s frame holds a fixed step depends on the frame.
    bool recordFixedUpdate = false;

private:
    Journal& _journal;
    bool _named;
};

// Logs only what it is told to; overrides no hook.
class Idle : public Component {};

}  // namespace engine
