#pragma once
// The Windows registry, thin: keys are opened or created below a root, values written,
// read, deleted. Every failure is the operating system's message. Windows only.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

struct HKEY__;

namespace tovrin::platform::registry {

enum class Root : std::uint8_t { CurrentUser, LocalMachine };

enum class Access : std::uint8_t { Read, QueryAndSetValues, Full };

// An open key, closed when it goes.
class Key {
public:
    explicit Key(HKEY__* handle) : handle_(handle) {}
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();

    // An empty name is the key's unnamed value.
    std::expected<void, std::string> set_string(std::string_view name, std::string_view value);
    std::expected<void, std::string> set_dword(std::string_view name, std::uint32_t value);
    std::expected<void, std::string> delete_value(std::string_view name);

    // A string value (REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ) as text: trailing NULs removed,
    // the inner NULs of a REG_MULTI_SZ turned into line breaks, unpaired surrogates into
    // U+FFFD. Nothing for a missing value, another type or a failed read.
    std::optional<std::string> read_string(std::string_view name) const;

private:
    HKEY__* handle_;
};

// Creates the key with its missing parents, or opens it when it exists, with full access.
std::expected<Key, std::string> create_key(Root root, std::string_view path);
std::expected<Key, std::string> open_key(Root root, std::string_view path, Access access);
// The key with everything below it.
std::expected<void, std::string> delete_tree(Root root, std::string_view path);

} // namespace tovrin::platform::registry
