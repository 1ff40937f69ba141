# SPDX-License-Identifier: MIT
# The program's version record: its numbers and texts, shared by the program, the AppStream
# record and the Debian package.

# The version of the executable: it changes with every build that is handed out.
set(CALENDAR_FILE_VERSION 1.0.1.5)
# The version of the product the executable belongs to.
set(CALENDAR_PRODUCT_VERSION ${PROJECT_VERSION})
# Chinese (PRC); the texts are UTF-8.
set(CALENDAR_LANGUAGE zh_CN)
set(CALENDAR_PRODUCT_NAME "霁岑袖珍万年历")
set(CALENDAR_COMPANY_NAME "霁岑")
set(CALENDAR_FILE_DESCRIPTION "霁岑袖珍万年历：逐日标出农历日期的袖珍月历")
set(CALENDAR_LEGAL_COPYRIGHT "版权所有 (c) 2026 霁岑袖珍万年历作者，MIT 许可证")
set(CALENDAR_ORIGINAL_FILENAME jicen-calendar)
# The Debian package that carries the executable.
set(CALENDAR_PACKAGE_NAME jicen-calendar)
set(CALENDAR_ORGANIZATION_DOMAIN jicen.cn)
set(CALENDAR_APPLICATION_ID cn.jicen.PocketCalendar)
# The day this file version was released.
set(CALENDAR_RELEASE_DATE 2026-12-22)
