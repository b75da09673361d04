#pragma once
// Ownership of what COM hands out: an interface pointer released once, a string freed with
// CoTaskMemFree, and the apartment of the calling thread for the life of an object.

#include <objbase.h>
#include <utility>

namespace tovrin::platform::win32 {

template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            release();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { release(); }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    // For a call that hands out a new reference; whatever was held is released first.
    Interface** put() {
        release();
        return &pointer_;
    }

private:
    void release() {
        if (pointer_ != nullptr) {
            std::exchange(pointer_, nullptr)->Release();
        }
    }

    Interface* pointer_ = nullptr;
};

class CoTaskText {
public:
    CoTaskText() = default;
    CoTaskText(const CoTaskText&) = delete;
    CoTaskText& operator=(const CoTaskText&) = delete;
    ~CoTaskText() { CoTaskMemFree(text_); }

    const wchar_t* get() const { return text_; }
    wchar_t** put() { return &text_; }

private:
    wchar_t* text_ = nullptr;
};

// Apartment-threaded, as the shell's dialogs need. A thread that already joined the
// multithreaded apartment stays in it (RPC_E_CHANGED_MODE) and is not uninitialised here.
class ComApartment {
public:
    ComApartment()
        : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }

    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

} // namespace tovrin::platform::win32
