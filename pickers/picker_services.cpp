/*
 * Holds the one PickerServices object, made on the first call.
 */
#include "pickers/picker_services.h"

PickerServices& pickerServices() {
    static PickerServices services;
    return services;
}
