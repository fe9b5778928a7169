#pragma once
#include <functional>
#include "device/DeviceParameterBlock.h"

struct DeviceInfoRecord;

// How the settings pages reach what the device page holds (through hard_panel_instance).

// One user edit by the edit-compare-send rule: device_param_lock is held for the whole
// call, the null check included. With no device page nothing runs; otherwise `change`
// edits a copy of the block (the page's control updates go with it), and only a copy that
// differs is stored and sent. True when it was sent.
bool edit_device_block (const std::function<void (DeviceParameterBlock&)>& change);

// The device page's block, copied without the lock (every writer runs on the GUI thread);
// false while there is no device page.
bool copy_device_block (DeviceParameterBlock& copy);

// Copies of the device page's two information records; false while there is no device page.
bool copy_device_records (DeviceInfoRecord& device, DeviceInfoRecord& connected);
