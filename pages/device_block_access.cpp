#include "pages/device_block_access.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "device/hard_panel.h"

bool edit_device_block (const std::function<void (DeviceParameterBlock&)>& change)
{
    const SharedStateLock lock;
    return hard_panel_instance != nullptr && hard_panel_instance->editParameters (change);
}

bool copy_device_block (DeviceParameterBlock& copy)
{
    if (hard_panel_instance == nullptr)
        return false;
    copy = hard_panel_instance->parameterBlock;
    return true;
}

bool copy_device_records (DeviceInfoRecord& device, DeviceInfoRecord& connected)
{
    if (hard_panel_instance == nullptr)
        return false;
    device = hard_panel_instance->deviceInfo;
    connected = hard_panel_instance->connectedInfo;
    return true;
}
