#pragma once

namespace engine {

// The ear of the scene: master volume and the global pause of the current AudioSystem. Without an
// audio system the setters do nothing and the readers give 1 and false. Main thread.
class AudioListener {
public:
    static float Volume();                // 0..1
    static void SetVolume(float volume);  // clamped to 0..1
    // While paused, only sources that ignore the listener pause play; the others hold their place.
    static bool Pause();
    static void SetPause(bool paused);
};

}  // namespace engine
