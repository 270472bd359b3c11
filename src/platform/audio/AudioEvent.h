#pragma once

#include <ostream>
#include <string>

namespace icetag {

// One thing a source did, as the null device records it.
struct AudioEvent {
    enum class Kind { Play, Stop, OneShot };

    Kind kind;
    std::string clip;
    std::string source;
    float volume = 1.0f;  // the volume it started at; for a stop, the source's volume
    bool loop = false;

    bool operator==(const AudioEvent&) const = default;
};

inline const char* toString(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play:
            return "play";
        case AudioEvent::Kind::Stop:
            return "stop";
        case AudioEvent::Kind::OneShot:
            return "oneshot";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, const AudioEvent& e) {
    return out << toString(e.kind) << " " << e.clip << " on " << e.source << " at " << e.volume
               << (e.loop ? " looping" : "");
}

}  // namespace icetag
