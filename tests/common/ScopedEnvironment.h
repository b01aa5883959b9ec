#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets (or, with null, unsets) an environment variable for its lifetime, then
// restores the value it had.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(_old ? _old->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* value) const {
        if (value)
            setenv(_name, value, 1);
        else
            unsetenv(_name);
        tzset(); // the time zone is read again from TZ
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};
