#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace sdk {

// The stand-in's full-screen advertisement: a drawn card over everything with a countdown and a
// close button. It plays for its length of real time (the game's time is stopped meanwhile), then
// closes by itself or, in a window, waits for its close button. Objects: "AdCard" (the canvas),
// "AdCard/Panel" (the card; a click on it is an ad click), "AdCard/Countdown", "AdCard/Close".
class AdCard final : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;

    struct Definition {
        std::string title;                  // the network's name, shown on the card
        bool rewarded = false;              // shows the reward line
        float lengthSeconds = 5.0f;         // real time until it has played; > 0
        bool closeAtEnd = true;             // closes by itself once played
        std::function<void()> onClicked;    // the card (not its close button) was clicked
        std::function<void()> onCompleted;  // played to its end; at most once, before onClosed
        std::function<void()> onClosed;     // closed by the button or at the end; once, then the card goes
    };

    // Builds the card in the persistent scene and starts it; valid until it closes.
    static AdCard* Open(Definition definition);

    // What the close button does: ends the ad now (no completion when it has not played yet).
    void Close();
    bool Completed() const { return _completed; }
    // Real seconds still to play; 0 once played.
    float RemainingSeconds() const;

    void Update() override;
    void Describe(nlohmann::json& state) const override;

private:
    void Build();
    void ShowRemaining();

    Definition _definition;
    float _elapsed = 0.0f;
    bool _completed = false;
    bool _closed = false;
    engine::Text* _countdown = nullptr;
};

}  // namespace sdk
