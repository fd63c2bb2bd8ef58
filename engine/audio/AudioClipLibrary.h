#pragma once

#include "engine/audio/AudioClip.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The clips the game can load by resource path, such as "Sounds/collect_money". Paths are
// case-sensitive, use '/' between folders and carry no extension. Main thread only.
class AudioClipLibrary {
public:
    // Adds `clip` under `path`. An empty path, a null clip or a path already taken is refused with an
    // error in the log (the first clip stays); returns whether the clip was added.
    bool Register(std::string path, std::shared_ptr<const AudioClip> clip);
    // Clips still being made (on a worker thread): they join the library, as Register would add
    // them, at the first call that reads or changes it, which waits for them if need be.
    void Await(std::shared_future<std::shared_ptr<const AudioClipLibrary>> arriving);

    // The clip at `path`, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view path) const;

    // Every clip under `folder` and its sub-folders, ordered by path. "Sounds" and "Sounds/" name the
    // same folder; an empty folder lists every clip.
    std::vector<std::shared_ptr<const AudioClip>> ListUnder(std::string_view folder) const;
    // The paths of those clips, in the same order.
    std::vector<std::string> PathsUnder(std::string_view folder) const;

    int Count() const {
        Settle();
        return static_cast<int>(_clips.size());
    }
    void Clear() {
        Settle();
        _clips.clear();
    }

private:
    void Settle() const {
        if (_arriving.valid()) [[unlikely]]
            TakeArrivals();
    }
    void TakeArrivals() const;
    bool Add(std::string path, std::shared_ptr<const AudioClip> clip) const;
    template <class Visit>
    void ForEachUnder(std::string_view folder, Visit visit) const;

    // Reading waits for the arrivals, so they are part of the library's value: const calls take them.
    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    mutable std::shared_future<std::shared_ptr<const AudioClipLibrary>> _arriving;
};

}  // namespace engine
