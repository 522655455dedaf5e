// Writes the skyplink manual page (from the table behind --help) to standard output.
#include "apps/skyplink/cli.h"

#include <iostream>

int main()
{
    std::cout << skyplink::cli::manpage();
    return std::cout.good() ? 0 : 1;
}
