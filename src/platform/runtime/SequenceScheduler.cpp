/*
 * Runs coroutines that pause on timed waits and continue in later frames. An awaited wait reaches
 * its Sequence through the promise and records when to wake; RunDue compares that with the clock
 * and resumes the innermost routine. Awaiting another Coroutine makes the child current, and its
 * end hands control back to the parent. A sequence that has ended or been stopped loses its slot
 * at once unless it is executing, and the list is packed only while nothing is resuming.
 */
#include "platform/runtime/SequenceScheduler.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"

#include <algorithm>

namespace Engine {

// --- the coroutine machinery -----------------------------------------------------------------

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) noexcept {
    promise_type& promise = handle.promise();
    Sequence* sequence = promise.sequence;
    // A nested routine that ended normally passes control straight to its parent within the same
    // resume. After a failure the parent is not continued, so an exception in a child ends the
    // whole sequence.
    if (promise.continuation && sequence && !sequence->failed) {
        sequence->current = promise.continuation;
        return promise.continuation;
    }
    if (sequence) sequence->finished = true;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError(fmt::format("timed sequence '{}' stopped: {}", sequence ? sequence->name : "", what));
    // Set before the final suspend runs, where FinalAwaiter reads it to decide against resuming
    // the parent.
    if (sequence) sequence->failed = true;
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    Sequence* sequence = parent.promise().sequence;
    _handle.promise().sequence = sequence;
    _handle.promise().continuation = parent;
    // From here a due wait must resume the child, not the parent. Returning its handle starts it
    // at once, with no frame in between.
    if (sequence) sequence->current = _handle;
    return _handle;
}

void WaitForSeconds::await_suspend(Coroutine::Handle handle) const noexcept {
    if (auto* s = handle.promise().sequence) s->WaitScaled(seconds);
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle handle) const noexcept {
    if (auto* s = handle.promise().sequence) s->WaitReal(seconds);
}
void WaitForNextFrame::await_suspend(Coroutine::Handle handle) const noexcept {
    if (auto* s = handle.promise().sequence) s->WaitFrame();
}

void Sequence::WaitScaled(float seconds) {
    wait = Wait::ScaledSeconds;
    wakeTime = scheduler->clock().time + seconds;
    // The frame is kept beside the wake time so that a wait of zero or negative seconds still
    // lasts until a later frame.
    suspendFrame = scheduler->clock().frame;
}
void Sequence::WaitReal(float seconds) {
    wait = Wait::RealSeconds;
    wakeTime = scheduler->clock().unscaledTime + seconds;
    suspendFrame = scheduler->clock().frame;
}
void Sequence::WaitFrame() {
    wait = Wait::NextFrame;
    suspendFrame = scheduler->clock().frame;
}

// --- the scheduler ---------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

CoroutineHandle SequenceScheduler::Start(Component* owner, Coroutine routine, std::string name) {
    if (!routine.valid() || routine.done()) return {};
    auto sequence = std::make_unique<Sequence>();
    Sequence& s = *sequence;
    s.scheduler = this;
    s.id = _nextId++;
    s.owner = owner;
    s.name = std::move(name);
    s.root = std::move(routine);
    // The waits find their sequence through the promise, so this link has to be in place before
    // the first resume.
    s.root.handle().promise().sequence = &s;
    s.current = s.root.handle();
    _sequences.push_back(std::move(sequence));
    Resume(s);   // runs at once up to its first wait
    // A routine that ran to its end, failed or stopped itself before returning here gets an empty
    // handle, as there is nothing left to stop.
    if (s.finished || s.failed || s.cancelled) {
        Cancel(s);
        return {};
    }
    return {s.id};
}

bool SequenceScheduler::IsDue(const Sequence& s) const {
    if (s.finished || s.cancelled || s.failed) return false;
    if (_clock.frame <= s.suspendFrame) return false;
    switch (s.wait) {
    // The tolerance absorbs rounding in the summed clock: with a wakeTime of 1.5, a time of
    // 1.49999995 already counts as due.
    case Sequence::Wait::ScaledSeconds: return _clock.time >= s.wakeTime - kClockTolerance;
    case Sequence::Wait::RealSeconds: return _clock.unscaledTime >= s.wakeTime - kClockTolerance;
    case Sequence::Wait::NextFrame: return true;
    case Sequence::Wait::None: return true;
    }
    return false;
}

void SequenceScheduler::Resume(Sequence& s) {
    ++_depth;
    s.executing = true;
    s.wait = Sequence::Wait::None;
    s.current.resume();
    s.executing = false;
    --_depth;
}

void SequenceScheduler::RunDue() {
    // The count is fixed up front so that sequences started by a resumed one are left for the next
    // call. Emptied slots stay in place meanwhile, which keeps the indices valid.
    const size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i) {
        Sequence* s = _sequences[i].get();
        if (!s || !IsDue(*s)) continue;
        Resume(*s);
        if (s->finished || s->failed || s->cancelled) Cancel(*s);
    }
    Compact();
}

void SequenceScheduler::Cancel(Sequence& s) {
    s.cancelled = true;
    if (s.executing) return;   // destroyed once it suspends, by whoever resumed it
    for (auto& slot : _sequences) {
        if (slot.get() == &s) {
            slot.reset();   // destroys the coroutine frames, nested ones included
            _needsCompact = true;
            break;
        }
    }
}

void SequenceScheduler::Compact() {
    // Erasing shifts the slots, so it waits until no resume is under way.
    if (!_needsCompact || _depth > 0) return;
    _sequences.erase(std::remove(_sequences.begin(), _sequences.end(), nullptr), _sequences.end());
    _needsCompact = false;
}

void SequenceScheduler::Stop(uint64_t id) {
    for (auto& slot : _sequences)
        if (slot && slot->id == id) {
            Cancel(*slot);
            return;
        }
}

void SequenceScheduler::StopNamed(const Component* owner, std::string_view name) {
    for (size_t i = 0; i < _sequences.size(); ++i)
        if (auto& slot = _sequences[i]; slot && slot->owner == owner && slot->name == name) Cancel(*slot);
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < _sequences.size(); ++i)
        if (auto& slot = _sequences[i]; slot && slot->owner == owner) Cancel(*slot);
}

void SequenceScheduler::StopEverything() {
    for (size_t i = 0; i < _sequences.size(); ++i)
        if (_sequences[i]) Cancel(*_sequences[i]);
}

size_t SequenceScheduler::runningCount() const {
    // A cancelled sequence that is still executing keeps its slot, so the flags are checked as
    // well as the pointer.
    return static_cast<size_t>(std::count_if(_sequences.begin(), _sequences.end(),
        [](const auto& s) { return s && !s->cancelled && !s->finished && !s->failed; }));
}

bool SequenceScheduler::IsRunning(uint64_t id) const {
    return std::any_of(_sequences.begin(), _sequences.end(),
        [&](const auto& s) { return s && s->id == id && !s->cancelled && !s->finished && !s->failed; });
}

} // namespace Engine
