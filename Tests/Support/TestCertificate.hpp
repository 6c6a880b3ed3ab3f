// A self-signed authority for 127.0.0.1 and localhost, made fresh for each
// test, for loopback HTTPS stubs that a transport trusts through its CA file.
#pragma once

#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace velmora::test {

struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    std::string pem() const;
};

}  // namespace velmora::test
