#include "engine/runtime/InternedString.h"

#include <mutex>
#include <set>

namespace engine {
namespace {

struct Pool {
    std::mutex mutex;
    std::set<std::string, std::less<>> texts;  // nodes never move, so pointers to them stay valid
    const std::string* empty = &*texts.emplace().first;
};

Pool& ThePool() {
    // Never destroyed: interned texts may be read during static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

}  // namespace

InternedString::InternedString() : _text(ThePool().empty) {}

InternedString::InternedString(std::string_view text) {
    Pool& pool = ThePool();
    if (text.empty()) {
        _text = pool.empty;
        return;
    }
    std::lock_guard lock(pool.mutex);
    auto found = pool.texts.find(text);
    if (found == pool.texts.end()) found = pool.texts.emplace(text).first;
    _text = &*found;
}

}  // namespace engine
