#pragma once

#include "engine/audio/AudioClip.h"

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

    // The clip at `path`, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view path) const;

    // Every clip under `folder` and its sub-folders, ordered by path. "Sounds" and "Sounds/" name the
    // same folder; an empty folder lists every clip.
    std::vector<std::shared_ptr<const AudioClip>> ListUnder(std::string_view folder) const;
    // The paths of those clips, in the same order.
    std::vector<std::string> PathsUnder(std::string_view folder) const;

    int Count() const { return static_cast<int>(_clips.size()); }
    void Clear() { _clips.clear(); }

private:
    template <class Visit>
    void ForEachUnder(std::string_view folder, Visit visit) const;

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace engine
