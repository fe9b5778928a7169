#pragma once
#include <string>

// Sets (or with null removes) a variable of this process's environment.
void set_process_env (const char* name, const char* value);

// A process environment variable for the lifetime of the object; the earlier value (or its
// absence) comes back at the end.
class ScopedEnv
{
public:
    ScopedEnv (const char* name, const char* value);
    ~ScopedEnv();

    ScopedEnv (const ScopedEnv&) = delete;
    ScopedEnv& operator= (const ScopedEnv&) = delete;

private:
    std::string name, previous;
    bool hadValue;
};
