/*
 * Packs a recorded run's input into a byte string and unpacks it again. Encode flattens each frame
 * to bytes in a fixed field order, then writes its difference from the last written frame or, when
 * the two are identical, adds to a repeat count; Decode patches the bytes back together and reads
 * the fields out in the same order. Flatten mirrors Unflatten and Diff mirrors Patch, so a change
 * to one of a pair needs the matching change in the other. Reading errors are thrown and become an
 * error text in Decode.
 */
#include "platform/input/InputTape.h"

#include "platform/math/ExactBits.h"
#include <stdexcept>

namespace Engine {

namespace {

// Opcodes of the encoded stream.
constexpr uint8_t kRepeat = 1;    // then a count: that many copies of the frame before
constexpr uint8_t kChanged = 2;   // then the frame's length and its changes against the frame before
constexpr size_t kMostFrameBytes = 1 << 20;

uint32_t BitsOf(float f) { return ExactBits<uint32_t>(f); }
float FloatOf(uint32_t bits) { return ExactBits<float>(bits); }

// Appends values to a byte string. Floats and doubles have a fixed width, so a field keeps its
// offset between frames, and Diff meets its old value there, as long as nothing before it changed
// length.
class Writer {
public:
    std::string out;
    void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and values under 128 take one byte.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v) | 0x80);
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t bits) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void F32(float f) { U32(BitsOf(f)); }
    void F64(double d) {
        const auto bits = ExactBits<uint64_t>(d);
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void V2(Vector2 v) { F32(v.x), F32(v.y); }
    void V3(Vector3 v) { F32(v.x), F32(v.y), F32(v.z); }
    void Text(const std::string& s) {
        Var(s.size());
        out += s;
    }
};

struct Truncated : std::runtime_error {
    Truncated() : std::runtime_error("the tape ends inside a frame") {}
};

// Reads back what Writer wrote, call for call. It holds only a view, so the bytes must outlive it.
class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}
    bool done() const { return _at >= _in.size(); }
    uint8_t U8() {
        if (_at >= _in.size()) throw Truncated();
        return static_cast<uint8_t>(_in[_at++]);
    }
    uint64_t Var() {
        uint64_t v = 0;
        // Ten groups of seven bits cover 64 bits, so a tenth byte that still announces another is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw std::runtime_error("a number runs on past 64 bits");
    }
    uint32_t U32() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(U8()) << (8 * i);
        return bits;
    }
    float F32() { return FloatOf(U32()); }
    double F64() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(U8()) << (8 * i);
        return ExactBits<double>(bits);
    }
    Vector2 V2() {
        const float x = F32();
        return {x, F32()};
    }
    Vector3 V3() {
        const float x = F32(), y = F32();
        return {x, y, F32()};
    }
    std::string Text() {
        const uint64_t n = Var();
        // Compared with what is left rather than as _at + n, which a huge n could overflow.
        if (n > _in.size() - _at) throw Truncated();
        std::string s(_in.substr(_at, n));
        _at += n;
        return s;
    }
    std::string_view Bytes(size_t n) {
        if (n > _in.size() - _at) throw Truncated();
        const std::string_view s = _in.substr(_at, n);
        _at += n;
        return s;
    }

private:
    std::string_view _in;
    size_t _at = 0;
};

std::string Flatten(const InputTape::Frame& f) {
    Writer w;
    w.F64(f.seconds);
    w.Var(f.poll.events.size());
    for (const InputEvent& e : f.poll.events) {
        w.U8(static_cast<uint8_t>(e.kind));
        w.Var(static_cast<uint64_t>(e.key));
        // Through 32 bits first, so an id of -1 takes five bytes instead of the ten its 64-bit
        // sign extension would.
        w.Var(static_cast<uint32_t>(e.id));
        w.V2(e.position);
        w.Text(e.name);
    }
    const DeviceState& s = f.poll.state;
    w.U8(static_cast<uint8_t>((s.touchScreen ? 1 : 0) | (s.accelerometerPresent ? 2 : 0) | (s.gyroscopePresent ? 4 : 0)));
    w.V3(s.acceleration);
    w.V3(s.gravity);
    w.F32(s.attitude.x), w.F32(s.attitude.y), w.F32(s.attitude.z), w.F32(s.attitude.w);
    w.V3(s.rotationRate);
    w.V2(s.pointer);
    // The on-screen controls' axes often repeat the device's (the same stick feeds both): each is
    // written against the device axis in its place, so a repeat costs nothing in the diff.
    std::vector<uint32_t> deviceBits;
    w.Var(s.axes.size());
    for (const auto& [name, value] : s.axes) {
        w.Text(name);
        w.F32(value);
        deviceBits.push_back(BitsOf(value));
    }
    w.Var(s.controlAxes.size());
    size_t i = 0;
    for (const auto& [name, value] : s.controlAxes) {
        w.Text(name);
        // Paired by position, not by name, and Unflatten must pair the same way. A control axis
        // past the last device axis is xored with zero and so stored as it is.
        w.U32(BitsOf(value) ^ (i < deviceBits.size() ? deviceBits[i] : 0u));
        ++i;
    }
    w.Var(static_cast<uint64_t>(s.lastKeyDown));
    w.Var(s.keyDowns);
    w.Var(static_cast<uint64_t>(s.lastPadDown));
    w.Var(s.padDowns);
    w.Var(f.poll.uiPointers.size());
    for (const UiPointerEvent& p : f.poll.uiPointers) {
        w.U8(static_cast<uint8_t>(p.kind));
        w.Var(static_cast<uint32_t>(p.id));
        w.V2(p.position);
    }
    return std::move(w.out);
}

InputTape::Frame Unflatten(std::string_view bytes) {
    Reader r(bytes);
    InputTape::Frame f;
    f.seconds = r.F64();
    const uint64_t events = r.Var();
    // An event takes more than one byte, so a count above the frame's size cannot be true; a
    // damaged count stops here, before the loop. The other counts below are checked likewise.
    if (events > bytes.size()) throw Truncated();
    for (uint64_t i = 0; i < events; ++i) {
        InputEvent e;
        const uint8_t kind = r.U8();
        if (kind > static_cast<uint8_t>(InputEvent::Kind::ControlUp)) throw std::runtime_error("an input event of an unknown kind");
        e.kind = static_cast<InputEvent::Kind>(kind);
        e.key = static_cast<KeyCode>(r.Var());
        e.id = static_cast<int>(static_cast<uint32_t>(r.Var()));
        e.position = r.V2();
        e.name = r.Text();
        f.poll.events.push_back(std::move(e));
    }
    DeviceState& s = f.poll.state;
    const uint8_t flags = r.U8();
    s.touchScreen = flags & 1;
    s.accelerometerPresent = flags & 2;
    s.gyroscopePresent = flags & 4;
    s.acceleration = r.V3();
    s.gravity = r.V3();
    // Read into locals first, because the order in which a call's arguments are evaluated is not
    // fixed.
    const float x = r.F32(), y = r.F32(), z = r.F32(), w = r.F32();
    s.attitude = Quaternion(x, y, z, w);
    s.rotationRate = r.V3();
    s.pointer = r.V2();
    std::vector<uint32_t> deviceBits;
    const uint64_t devices = r.Var();
    if (devices > bytes.size()) throw Truncated();
    for (uint64_t i = 0; i < devices; ++i) {
        std::string name = r.Text();
        const float value = r.F32();
        // Kept in stream order, the order Flatten used for the xor, whatever order the map holds.
        deviceBits.push_back(BitsOf(value));
        s.axes[std::move(name)] = value;
    }
    const uint64_t controls = r.Var();
    if (controls > bytes.size()) throw Truncated();
    for (uint64_t i = 0; i < controls; ++i) {
        std::string name = r.Text();
        s.controlAxes[std::move(name)] = FloatOf(r.U32() ^ (i < deviceBits.size() ? deviceBits[i] : 0u));
    }
    s.lastKeyDown = static_cast<KeyCode>(r.Var());
    s.keyDowns = static_cast<uint32_t>(r.Var());
    s.lastPadDown = static_cast<GamepadButton>(r.Var());
    s.padDowns = static_cast<uint32_t>(r.Var());
    const uint64_t pointers = r.Var();
    if (pointers > bytes.size()) throw Truncated();
    for (uint64_t i = 0; i < pointers; ++i) {
        UiPointerEvent p;
        const uint8_t kind = r.U8();
        if (kind > static_cast<uint8_t>(UiPointerEvent::Kind::Up)) throw std::runtime_error("a UI pointer of an unknown kind");
        p.kind = static_cast<UiPointerEvent::Kind>(kind);
        p.id = static_cast<int>(static_cast<uint32_t>(r.Var()));
        p.position = r.V2();
        f.poll.uiPointers.push_back(p);
    }
    // Leftover bytes mean the frame was not laid out as Flatten lays it out.
    if (!r.done()) throw std::runtime_error("a frame holds more than its fields");
    return f;
}

// The changes that make `now` from `before`: pairs of (unchanged run, changed run, changed bytes),
// the new bytes xor the old so slowly varying numbers leave zeros.
void Diff(Writer& w, const std::string& before, const std::string& now) {
    // For "ABCD" turning into "ABXD" this writes size 4, then 2 unchanged, 1 changed and the byte
    // 0x1B ('C' xor 'X'), then 1 unchanged and 0 changed.
    w.Var(now.size());
    size_t i = 0;
    // Bytes past the end of the old frame count as zero, so the first frame is compared with zeros
    // and a longer one needs no special case.
    auto old = [&](size_t k) { return k < before.size() ? before[k] : '\0'; };
    while (i < now.size()) {
        size_t same = 0;
        while (i + same < now.size() && now[i + same] == old(i + same)) ++same;
        size_t changed = 0;
        // A changed run ends at two unchanged bytes in a row (one alone costs less kept).
        while (i + same + changed < now.size()) {
            const size_t k = i + same + changed;
            if (now[k] == old(k) && (k + 1 >= now.size() || now[k + 1] == old(k + 1))) break;
            ++changed;
        }
        w.Var(same);
        w.Var(changed);
        for (size_t k = 0; k < changed; ++k) w.U8(static_cast<uint8_t>(now[i + same + k] ^ old(i + same + k)));
        i += same + changed;
    }
}

std::string Patch(Reader& r, const std::string& before) {
    const uint64_t size = r.Var();
    // Checked before the string is allocated, so a damaged size cannot demand a huge buffer.
    if (size > kMostFrameBytes) throw std::runtime_error("a frame larger than any the game makes");
    std::string now(size, '\0');
    auto old = [&](size_t k) { return k < before.size() ? before[k] : '\0'; };
    size_t i = 0;
    while (i < size) {
        const uint64_t same = r.Var(), changed = r.Var();
        // The first test keeps the subtraction in the second from wrapping. Diff does not write an
        // empty pair, and one here would move nothing forward.
        if (same > size - i || changed > size - i - same || (same == 0 && changed == 0)) throw std::runtime_error("a change outside its frame");
        for (size_t k = 0; k < same; ++k, ++i) now[i] = old(i);
        for (size_t k = 0; k < changed; ++k, ++i) now[i] = static_cast<char>(r.U8() ^ static_cast<uint8_t>(old(i)));
    }
    return now;
}

} // namespace

std::string InputTape::Encode() const {
    Writer w;
    std::string before;
    uint64_t repeats = 0;
    auto flushRepeats = [&] {
        if (repeats == 0) return;
        w.U8(kRepeat);
        w.Var(repeats);
        repeats = 0;
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        std::string now = Flatten(frames[i]);
        // Compared as bytes, so NaN readings with the same bits match. Frames A, A, A, B come out
        // as a change for A, a repeat of 2 and a change for B.
        if (i > 0 && now == before) {
            ++repeats;
            continue;
        }
        flushRepeats();
        w.U8(kChanged);
        Diff(w, before, now);
        before = std::move(now);
    }
    flushRepeats();
    return std::move(w.out);
}

std::optional<InputTape> InputTape::Decode(std::string_view bytes, std::string& error) {
    InputTape tape;
    try {
        Reader r(bytes);
        std::string before;
        while (!r.done()) {
            const uint8_t op = r.U8();
            if (op == kRepeat) {
                if (tape.frames.empty()) throw std::runtime_error("a repeat before the first frame");
                const uint64_t n = r.Var();
                // The limit scales with the tape: one of 50 bytes may repeat a frame up to 50000
                // times in one entry.
                if (n > bytes.size() * 1000) throw std::runtime_error("a repeat count past any run");
                const Frame last = tape.frames.back();
                // `before` stays as it is, since a repeated frame has the same bytes.
                tape.frames.insert(tape.frames.end(), n, last);
            } else if (op == kChanged) {
                before = Patch(r, before);
                tape.frames.push_back(Unflatten(before));
            } else {
                throw std::runtime_error("an unknown entry in the tape");
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return tape;
}

} // namespace Engine
