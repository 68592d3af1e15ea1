#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <fstream>
#include <stdexcept>
#include <string>

// A D-Bus session bus of the test's own: a dbus-daemon with a minimal
// configuration (no service activation, so nothing from the machine's desktop
// can answer on it), listening in a temporary folder, ended with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const std::string config = (_folder / "session.conf").string();
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig>\n"
                                 "  <type>session</type>\n"
                                 "  <listen>unix:path="
                              << (_folder / "bus").string()
                              << "</listen>\n"
                                 "  <auth>EXTERNAL</auth>\n"
                                 "  <policy context=\"default\">\n"
                                 "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                 "    <allow eavesdrop=\"true\"/>\n"
                                 "    <allow own=\"*\"/>\n"
                                 "  </policy>\n"
                                 "</busconfig>\n";
        if (!_daemon.Spawn({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address"}, true, true))
            throw std::runtime_error("cannot start dbus-daemon");
        _address = _daemon.ReadLine();
        if (_address.empty())
            throw std::runtime_error("dbus-daemon did not say where it listens");
    }

    const std::string& address() const { return _address; }
    // An address in the same folder where no bus listens.
    std::string nowhere() const { return "unix:path=" + (_folder / "nobody").string(); }

private:
    TempFolder _folder;
    ChildProcess _daemon; // ended before the folder goes
    std::string _address;
};
