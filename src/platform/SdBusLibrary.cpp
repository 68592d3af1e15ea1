/*
 * Fills the sd-bus function pointers from the library once the base class has opened it. One name
 * that is not found makes Load return nullptr, so whoever gets the library can call these pointers
 * without testing them.
 */
#include "platform/SdBusLibrary.h"

namespace Platform {

void SdBusLibrary::TakeFunctions()
{
    // The compiler cannot check the name against the pointer it fills: a name that belongs to
    // another function would be called with the wrong signature.
    Take(open_user, "sd_bus_open_user");
    Take(bus_new, "sd_bus_new");
    Take(set_address, "sd_bus_set_address");
    Take(set_bus_client, "sd_bus_set_bus_client");
    Take(start, "sd_bus_start");
    Take(set_method_call_timeout, "sd_bus_set_method_call_timeout");
    Take(call_method, "sd_bus_call_method");
    Take(message_read, "sd_bus_message_read");
    Take(message_unref, "sd_bus_message_unref");
    Take(error_free, "sd_bus_error_free");
    Take(is_open, "sd_bus_is_open");
    Take(process, "sd_bus_process");
    Take(flush_close_unref, "sd_bus_flush_close_unref");
    Take(add_match, "sd_bus_add_match");
    Take(error_has_name, "sd_bus_error_has_name");
    Take(get_events, "sd_bus_get_events");
    Take(get_fd, "sd_bus_get_fd");
    Take(get_timeout, "sd_bus_get_timeout");
    Take(message_enter_container, "sd_bus_message_enter_container");
    Take(message_peek_type, "sd_bus_message_peek_type");
    Take(message_read_basic, "sd_bus_message_read_basic");
    Take(slot_unref, "sd_bus_slot_unref");
}

} // namespace Platform
