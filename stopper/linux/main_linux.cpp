#include "stopper/stop_listed_processes.h"

int main()
{
    stopper::stop_listed_processes();
    return 0;
}
