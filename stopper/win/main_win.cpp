// The installer runs the stopper elevated (see stopper.manifest), with no window.
#include "stopper/process_table.h"
#include "stopper/stop_listed_processes.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    stopper::stop_listed_processes();
    return 0;
}
