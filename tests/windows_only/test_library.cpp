// A library the Windows tests load at run time, as the panel loads the maker's libraries.
extern "C" __declspec (dllexport) int test_library_answer()
{
    return 42;
}
