// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Closed standard descriptors given /dev/null.
#include "StandardDescriptors.h"

#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

void OpenClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open() takes the lowest free number, which is this one: the lower ones are open now.
        int opened = open("/dev/null", O_RDWR);
        if (opened == -1) {
            // Without /dev/null (a bare chroot), a descriptor that only holds the number: reads
            // and writes fail on it, as on a closed one.
            opened = open("/", O_PATH);
        }
        if (opened != -1 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}
