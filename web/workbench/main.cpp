// The workbench in a web page: the paint program over the page's backend.
// The page starts it in the folder its pictures are saved to and passes the
// picture to open, if the person picked one.
#include "apps/workbench/session.h"
#include "platform/host.h"
#include "platform/web/webbackend.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace pixola;
    if (argc > 2) {
        std::cerr << "pixola-workbench failed: the page passes one picture at most\n";
        return 2;
    }
    host::use(web::make());
    return workbench::runprogram(argc == 2 ? argv[1] : "");
}
