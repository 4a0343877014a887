[~x] [~x] [`y] [`y] [ z] [ z] [_w] [_w] [{v] [{v] [Élan] [Élan]
