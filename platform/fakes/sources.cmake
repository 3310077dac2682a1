target_sources(platform_fakes PRIVATE fakes/FakeServices.cpp fakes/FakeServices.h)
