#include "support/scoped_env.h"
#include <cstdlib>

void set_process_env (const char* name, const char* value)
{
#if defined (_WIN32)
    _putenv_s (name, value != nullptr ? value : "");
#else
    if (value != nullptr)
        setenv (name, value, 1);
    else
        unsetenv (name);
#endif
}

ScopedEnv::ScopedEnv (const char* n, const char* value) : name (n)
{
    auto* old = std::getenv (n);
    hadValue = old != nullptr;
    if (hadValue)
        previous = old;
    set_process_env (n, value);
}

ScopedEnv::~ScopedEnv()
{
    set_process_env (name.c_str(), hadValue ? previous.c_str() : nullptr);
}
