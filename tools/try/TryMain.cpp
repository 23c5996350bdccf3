// Signs in to a server with the client code and lists the account's cars.
// Usage: quorvel-try --server URL --email E  (the password is read from
// QUORVEL_PASSWORD or standard input, never from the command line)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/CarCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/ServerAddress.h"

namespace {

std::string text(const std::optional<std::string>& value) { return value.value_or("—"); }

int run(const std::string& server, const std::string& email, const std::string& password) {
    const auto address = qv::ServerAddress::read(server);
    if (!address.address) {
        std::cerr << address.error << "\n";
        return 2;
    }
    auto api = qv::API::main();
    auto user = login(api, address.address->url(), email, password);
    std::cout << "Signed in to " << address.address->origin() << " as " << (user ? text(user->name) : email) << " <"
              << email << ">\n";
    std::cout << (qv::Store::secretsPersistent() ? "The session is kept in the desktop's keyring.\n"
                                                 : "No keyring answered: the session lives only in this process.\n");

    auto summary = fetchSummary(api);
    const auto cars = summary.vehicles.value_or(std::vector<qv::Vehicle>{});
    std::cout << "\n" << cars.size() << (cars.size() == 1 ? " car" : " cars") << ":\n";
    for (const auto& car : cars) {
        std::string battery = car.battery ? std::to_string(static_cast<int>(std::lround(*car.battery))) + " %" : "—";
        std::printf("  %-10s %-19s %-10s %-9s %s\n", text(car.name.wrappedValue).c_str(), car.vin.c_str(),
                    text(car.model.wrappedValue).c_str(), text(car.state).c_str(), battery.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string server, email;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--server")
            server = argv[i + 1];
        else if (option == "--email")
            email = argv[i + 1];
    }
    if (server.empty() || email.empty()) {
        std::cerr << "usage: quorvel-try --server URL --email E   (password from QUORVEL_PASSWORD or stdin)\n";
        return 2;
    }
    std::string password;
    if (const char* fromEnv = std::getenv("QUORVEL_PASSWORD"))
        password = fromEnv;
    else
        std::getline(std::cin, password);
    try {
        return run(server, email, password);
    } catch (const qv::APIError& error) {
        std::cerr << error.errorDescription() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "Failed: " << error.what() << "\n";
    }
    return 1;
}
