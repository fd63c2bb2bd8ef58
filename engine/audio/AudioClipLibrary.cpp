#include "engine/audio/AudioClipLibrary.h"

#include "engine/runtime/Log.h"

namespace engine {

bool AudioClipLibrary::Register(std::string path, std::shared_ptr<const AudioClip> clip) {
    if (path.empty() || clip == nullptr) {
        Log::Error(Log::Format("AudioClipLibrary: cannot register \"{0}\" without a path and a clip", path));
        return false;
    }
    auto [it, added] = _clips.try_emplace(std::move(path), std::move(clip));
    if (!added) {
        Log::Error(
            Log::Format("AudioClipLibrary: \"{0}\" is already registered; the first clip stays", it->first));
    }
    return added;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view path) const {
    auto it = _clips.find(path);
    return it == _clips.end() ? nullptr : it->second;
}

template <class Visit>
void AudioClipLibrary::ForEachUnder(std::string_view folder, Visit visit) const {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (auto it = _clips.lower_bound(prefix); it != _clips.end() && it->first.starts_with(prefix); ++it) {
        visit(it->first, it->second);
    }
}

std::vector<std::shared_ptr<const AudioClip>> AudioClipLibrary::ListUnder(std::string_view folder) const {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    ForEachUnder(folder, [&](const std::string&, const auto& clip) { clips.push_back(clip); });
    return clips;
}

std::vector<std::string> AudioClipLibrary::PathsUnder(std::string_view folder) const {
    std::vector<std::string> paths;
    ForEachUnder(folder, [&](const std::string& path, const auto&) { paths.push_back(path); });
    return paths;
}

}  // namespace engine
