// Stands in for a listed program: runs until it is killed. With an argument it
// first creates that file, so a starter can tell it is up.
#include <chrono>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc > 1)
        std::ofstream(argv[1]) << "running\n";
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
