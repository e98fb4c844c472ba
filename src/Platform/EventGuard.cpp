#include "Platform/EventGuard.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace {

// These describe the thread's call stack, not a document, so all hosts share them.
thread_local int eventDepth = 0;
thread_local std::vector<std::shared_ptr<const void>> keptObjects;

/// Asks for the memory of an object and of what lies right after it, without waiting for it.
void FetchAhead(const void* object) {
#if __has_builtin(__builtin_prefetch)
    // An object's parts are mostly made right after it, and so lie behind it; its count and the heap's own
    // record of it lie just before.
    constexpr std::ptrdiff_t before = 64;
    constexpr std::ptrdiff_t after = 4096;
    constexpr std::ptrdiff_t line = 64;
    const char* start = static_cast<const char*>(object) - before;
    // Unrolled, since counting and jumping took three times the instructions of the requests themselves.
#pragma GCC unroll 128
    for (std::ptrdiff_t offset = 0; offset < before + after; offset += line)
        __builtin_prefetch(start + offset, 1);
#else
    static_cast<void>(object);
#endif
}

QString NameOf(const std::exception& error) {
    const char* name = typeid(error).name();
#if __has_include(<cxxabi.h>)
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, nullptr), &std::free);
    if (readable)
        return QString::fromUtf8(readable.get());
#endif
    return QString::fromUtf8(name);
}

std::optional<UncaughtError> Attempt(const std::function<void()>& action) {
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& error) {
        return UncaughtError{NameOf(error), QString::fromUtf8(error.what())};
    } catch (...) {
        return UncaughtError{"Error", "Unknown error"};
    }
}

void Print(const UncaughtError& error) {
    qWarning().noquote() << "Uncaught" << error.name << "-" << error.message;
}

} // namespace

void KeepUntilEventEnds(std::shared_ptr<const void> object) {
    keptObjects.push_back(std::move(object));
}

void LetGoNow(std::vector<const void*> objects) {
    if (eventDepth != 1)
        return;
    std::ranges::sort(objects);
    std::vector<std::shared_ptr<const void>> released;
    std::vector<std::shared_ptr<const void>> kept;
    for (std::shared_ptr<const void>& object : keptObjects)
        (std::ranges::binary_search(objects, object.get()) ? released : kept).push_back(std::move(object));
    keptObjects = std::move(kept);
    // Freed only now: a destructor may hand over further objects, which wait for the end of the event. What
    // is let go of here is a whole scene, whose freeing waits for memory rather than for work, so the memory
    // of the objects just ahead is asked for while one is freed.
    constexpr std::size_t ahead = 2;
    for (std::size_t index = 0; index < released.size(); ++index) {
        if (index + ahead < released.size())
            FetchAhead(released[index + ahead].get());
        released[index].reset();
    }
}

void EventGuard::Run(const std::function<void()>& handler) {
    ++eventDepth;
    if (const auto error = Attempt(handler))
        Report(*error);
    // A destructor may hand over further objects.
    while (eventDepth == 1 && !keptObjects.empty())
        std::exchange(keptObjects, {}).clear();
    --eventDepth;
}

void EventGuard::Report(const UncaughtError& error) const {
    if (!uncaughtError.HasListeners())
        Print(error);
    else if (const auto secondError = Attempt([&] { uncaughtError.Emit(error); }))
        Print(*secondError);
}
