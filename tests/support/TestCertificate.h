#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <stdexcept>
#include <string>

// A self-signed certificate for 127.0.0.1 and its key, made by the openssl tool
// in a folder of their own; a client trusts the server by naming it as its CA file.
class TestCertificate {
public:
    TestCertificate()
    {
        const int status = ChildProcess::Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                              "-keyout", keyFile(), "-out", certificateFile(), "-days", "2", "-subj", "/CN=127.0.0.1",
                                              "-addext", "subjectAltName=IP:127.0.0.1"});
        if (status != 0)
            throw std::runtime_error("openssl could not make a test certificate");
    }

    std::string certificateFile() const { return (_folder / "cert.pem").string(); }
    std::string keyFile() const { return (_folder / "key.pem").string(); }

private:
    TempFolder _folder;
};
