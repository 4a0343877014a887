CafÃ©
bad À¯
