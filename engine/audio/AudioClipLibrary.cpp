/*
 * Keeps clips in a map sorted by path and merges in a library built elsewhere when it is first
 * needed. Public calls go through Settle, which runs TakeArrivals while a future is pending, so
 * callers see the merged contents.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/runtime/Log.h"

#include <utility>

namespace engine {

bool AudioClipLibrary::Register(std::string path, std::shared_ptr<const AudioClip> clip) {
    Settle();
    return Add(std::move(path), std::move(clip));
}

bool AudioClipLibrary::Add(std::string path, std::shared_ptr<const AudioClip> clip) const {
    if (path.empty() || clip == nullptr) {
        Log::Error(Log::Format("AudioClipLibrary: cannot register \"{0}\" without a path and a clip", path));
        return false;
    }
    // try_emplace leaves an existing entry alone. The log reads the path from `it` because `path`
    // may have been moved from.
    auto [it, added] = _clips.try_emplace(std::move(path), std::move(clip));
    if (!added) {
        Log::Error(
            Log::Format("AudioClipLibrary: \"{0}\" is already registered; the first clip stays", it->first));
    }
    return added;
}

void AudioClipLibrary::Await(std::shared_future<std::shared_ptr<const AudioClipLibrary>> arriving) {
    // Takes in an earlier batch first, waiting if need be; the assignment below would otherwise
    // discard it.
    Settle();
    _arriving = std::move(arriving);
}

void AudioClipLibrary::TakeArrivals() const {
    // Emptying `_arriving` before the wait means the batch is taken once, even if get() throws.
    const std::shared_future<std::shared_ptr<const AudioClipLibrary>> arriving = std::exchange(_arriving, {});
    const AudioClipLibrary& arrived = *arriving.get();
    arrived.Settle();
    for (const auto& [path, clip] : arrived._clips) Add(path, clip);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view path) const {
    Settle();
    auto it = _clips.find(path);
    return it == _clips.end() ? nullptr : it->second;
}

template <class Visit>
void AudioClipLibrary::ForEachUnder(std::string_view folder, Visit visit) const {
    Settle();
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Sorted paths put a folder's clips side by side, so the walk stops at the first mismatch. The
    // added slash keeps "Sounds" from matching "Sounds2/a".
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
